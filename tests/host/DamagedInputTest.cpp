// Damaged input never passes silently: what could be read is written, one
// warning names the frames the header declares and those read, and the run
// ends with status 6.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "Spawned.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 48000;

// The stream-buffer iterators take every byte as it is, white space included.
std::vector<char> Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opening for output empties the file first, so a shortened version leaves no old tail; the
// temporary stream closes at the end of the statement, before the host is started on the file.
void Save(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Where a WAV file's samples start (just after "data" and its size).
size_t WavData(const std::vector<char>& bytes) {
  // Starts past the 12 bytes of RIFF, size and WAVE and goes on byte by byte; the bound keeps the
  // four size bytes after the marker inside the vector.
  for (size_t i = 12; i + 8 <= bytes.size(); ++i)
    if (std::string(bytes.data() + i, 4) == "data") return i + 8;
  return 0;
}

void PutLe32(std::vector<char>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

struct DamageCase {
  const char* name;
  int format;  // of the file written whole first
  // Damages the whole file's bytes.
  void (*damage)(std::vector<char>& bytes);
  int readFrames;  // the frames the output holds; -1: some, fewer than declared
  int declared;    // the frames the warning says the header declares; 0: no damage
};

// The fixed seed gives the same garbage on every run. It is inserted, not written over samples:
// the file grows by 2000 bytes and the header at its front keeps its frame count.
void GarbageAThirdIn(std::vector<char>& bytes) {
  std::mt19937 random(5);
  std::vector<char> garbage(2000);
  for (char& c : garbage) c = static_cast<char>(random());
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 3), garbage.begin(), garbage.end());
}
void CutInHalf(std::vector<char>& bytes) { bytes.resize(bytes.size() / 2); }
// A mono 16-bit frame is 2 bytes, so 40000 bytes of samples stay while the header still claims
// 96000.
void CutWavAt20000Frames(std::vector<char>& bytes) { bytes.resize(WavData(bytes) + 2 * 20000); }
// The data size is the 4 bytes just before the samples. It becomes 192000 bytes, or 96000 frames,
// though only 96000 bytes follow.
void ClaimTwiceTheData(std::vector<char>& bytes) { PutLe32(bytes, WavData(bytes) - 4, 2 * 2 * kFrames); }
void Untouched(std::vector<char>&) {}

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedInput : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedInput, WritesWhatWasReadWarnsOnceAndEndsWithStatusSix) {
  const DamageCase& c = GetParam();
  const TestFolder dir;
  const std::string ext = (c.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC ? ".flac" : ".wav";
  const fs::path in = dir / ("in put" + ext);
  ASSERT_TRUE(WriteSound(in, Noise(kFrames, 0.5f, 3), 48000, 1, c.format));
  auto bytes = Bytes(in);
  c.damage(bytes);
  Save(in, bytes);

  const int status = RunToEnd({Host({"process", in.string(), "out.wav", "--format", "float"}), dir.Path(), -1,
                               -1, dir / "stdout.txt", dir / "stderr.txt"});
  const std::string err = FileText(dir / "stderr.txt");
  SF_INFO info{};
  const auto out = ReadSound(dir / "out.wav", info);
  // The whole files are the control: without them a host that warned about everything would pass.
  if (c.declared == 0) {
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
    EXPECT_EQ(info.frames, kFrames);
    return;
  }
  EXPECT_EQ(status, 6) << err;
  if (c.readFrames >= 0) {
    EXPECT_EQ(info.frames, c.readFrames);
  } else {
    // How much of a damaged FLAC file can be decoded is up to the decoder, so only bounds are
    // checked.
    EXPECT_GT(info.frames, 0);
    EXPECT_LT(info.frames, kFrames);
  }
  // The count of frames read is taken from the output file, so the warning has to agree with what
  // was really written.
  const std::string warning = "tarvex-host: warning: " + in.string() + " is damaged: its header declares " +
                              std::to_string(c.declared) + " frames, " + std::to_string(info.frames) +
                              " could be read (";
  EXPECT_NE(err.find(warning), std::string::npos) << err;
  EXPECT_NE(err.find("); the output holds what could be read\n"), std::string::npos) << err;
  // First and last occurrence at the same place mean that the word stands there once.
  EXPECT_EQ(err.find("damaged"), err.rfind("damaged")) << "one warning: " << err;
  // The summary still counts what was written.
  EXPECT_NE(FileText(dir / "stdout.txt").find(std::to_string(info.frames) + " frames"), std::string::npos);
}

// WavClaimingMoreFrames yields all 48000 frames and still counts as damaged, because its header
// declares 96000.
INSTANTIATE_TEST_SUITE_P(
    Host, DamagedInput,
    ::testing::Values(
        DamageCase{"WholeFlac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, Untouched, kFrames, 0},
        DamageCase{"WholeWav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Untouched, kFrames, 0},
        DamageCase{"FlacWithGarbage", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, GarbageAThirdIn, -1, kFrames},
        DamageCase{"TruncatedFlac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, CutInHalf, -1, kFrames},
        DamageCase{"WavCutInItsData", SF_FORMAT_WAV | SF_FORMAT_PCM_16, CutWavAt20000Frames, 20000, kFrames},
        DamageCase{"WavClaimingMoreFrames", SF_FORMAT_WAV | SF_FORMAT_PCM_16, ClaimTwiceTheData, kFrames,
                   2 * kFrames}),
    [](const auto& info) { return std::string(info.param.name); });

// The same damage read from a pipe, where the file's end cannot be compared
// with its header beforehand.
TEST(DamagedInputStream, AWavCutInItsDataIsCaughtFromAPipeToo) {
  const TestFolder dir;
  ASSERT_TRUE(
      WriteSound(dir / "in.wav", Noise(kFrames, 0.5f, 3), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  auto bytes = Bytes(dir / "in.wav");
  CutWavAt20000Frames(bytes);
  int pipe[2];
  // O_CLOEXEC keeps the started program from inheriting the write end; holding that open itself,
  // it would never meet the end of its input.
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  const pid_t pid =
      Start({Host({"process", "-", "out.wav"}), dir.Path(), pipe[0], -1, {}, dir / "stderr.txt"});
  ::close(pipe[0]);
  // The host is already running, so it can drain the pipe should this write block; closing the
  // write end afterwards is what ends its input.
  ASSERT_EQ(::write(pipe[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(pipe[1]);
  EXPECT_EQ(Finish(pid), 6);
  EXPECT_NE(FileText(dir / "stderr.txt")
                .find("standard input is damaged: its header declares 48000 frames, 20000 could be read"),
            std::string::npos)
      << FileText(dir / "stderr.txt");
  SF_INFO info{};
  EXPECT_EQ(ReadSound(dir / "out.wav", info).size(), 20000u);
  EXPECT_TRUE(fs::is_empty(dir.Tmp()));
}

}  // namespace
