// A .wav whose data passes the 4 GiB a WAV header's 32-bit sizes count is
// written as RF64, and only then; the whole run over such a file is slow
// and writes 4.3 GB, so it runs only when VIRELANCE_SLOW_TESTS is set.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "Spawned.h"
#include "host/batch/SoundOutput.h"

namespace {

namespace fs = std::filesystem;

SF_INFO Wav(int channels, int subformat) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | subformat;
  return info;
}

TEST(LargeWav, PassesTheLimitExactlyWhenItsSizesNoLongerFitInThirtyTwoBits) {
  // A PCM WAV header is 44 bytes; the RIFF size (file size - 8) must fit
  // in 32 bits.
  const struct {
    int channels, subformat;
    sf_count_t frames;
    bool passes;
  } cases[] = {
      {1, SF_FORMAT_PCM_16, 48000, false},     {1, SF_FORMAT_PCM_16, 2147483629, false},
      {1, SF_FORMAT_PCM_16, 2147483630, true}, {2, SF_FORMAT_PCM_16, 1073741814, false},
      {2, SF_FORMAT_PCM_16, 1073741815, true}, {2, SF_FORMAT_PCM_24, 715827876, false},
      {2, SF_FORMAT_PCM_24, 715827877, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassesWavLimit(Wav(c.channels, c.subformat), c.frames), c.passes)
        << c.channels << " " << c.frames;
}

TEST(LargeWav, AFileOverFourGibibytesReadsBackWhole) {
  if (std::getenv("VIRELANCE_SLOW_TESTS") == nullptr) GTEST_SKIP() << "set VIRELANCE_SLOW_TESTS to run";
  const TestFolder dir;
  // A quiet constant compresses to almost nothing as FLAC; written as
  // stereo float it is 8 bytes a frame, 4.3 GB.
  constexpr sf_count_t kFrames = (sf_count_t{1} << 29) + (sf_count_t{1} << 20);
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 2;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* flac = sf_open((dir / "long.flac").c_str(), SFM_WRITE, &info);
  ASSERT_NE(flac, nullptr);
  const std::vector<short> block(2 * 65536, 1000);
  for (sf_count_t done = 0; done < kFrames; done += 65536) sf_writef_short(flac, block.data(), 65536);
  sf_close(flac);

  const int status = RunToEnd({Host({"process", "long.flac", "long.wav", "--format", "float"}), dir.Path(),
                               -1, -1, dir / "stdout.txt", dir / "stderr.txt"});
  ASSERT_EQ(status, 0) << FileText(dir / "stderr.txt");
  EXPECT_NE(FileText(dir / "stderr.txt").find("it is written as RF64"), std::string::npos);
  char magic[4] = {};
  std::ifstream(dir / "long.wav", std::ios::binary).read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "RF64");
  SF_INFO back{};
  SNDFILE* wav = sf_open((dir / "long.wav").c_str(), SFM_READ, &back);
  ASSERT_NE(wav, nullptr);
  EXPECT_EQ(back.frames, kFrames);
  sf_close(wav);
}

}  // namespace
