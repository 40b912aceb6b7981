// --format u8|ulaw|alaw where the container takes them, and --quality for
// lossy output (libsndfile's compression level, the other way round).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "Spawned.h"

namespace {

namespace fs = std::filesystem;

// Checks which sample formats and quality values the process command accepts for a given output
// file, and what it then writes. Process runs the host in the test's folder and returns only the
// exit status; error text goes to stderr.txt, which a test reads when it needs the message.
// Accepted outputs are read back or measured, while refused ones must return 2.
int Process(const TestFolder& dir, std::vector<std::string> words) {
  words.insert(words.begin(), "process");
  return RunToEnd({Host(words), dir.Path(), -1, -1, {}, dir / "stderr.txt"});
}

TEST(OutputChoices, EightBitFormatsAreWrittenWhereTheContainerTakesThem) {
  const TestFolder dir;
  ASSERT_TRUE(WriteSound(dir / "in.wav", Noise(4000, 0.25f, 8), 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  // Rows with status 2 pair a format with a container that does not take it; their subformat is
  // not looked at.
  const struct {
    const char* format;
    const char* out;
    int status;
    int subformat;
  } cases[] = {{"u8", "u8.wav", 0, SF_FORMAT_PCM_U8},
               {"ulaw", "ulaw.wav", 0, SF_FORMAT_ULAW},
               {"alaw", "alaw.au", 0, SF_FORMAT_ALAW},
               {"ulaw", "ulaw.aiff", 0, SF_FORMAT_ULAW},
               {"u8", "u8.flac", 2, 0},
               {"alaw", "alaw.ogg", 2, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Process(dir, {"in.wav", c.out, "--format", c.format}), c.status) << c.out;
    SF_INFO info{};
    const auto samples = ReadSound(dir / c.out, info);
    // A refused row ends here, as there is no file whose samples could be checked.
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists(dir / c.out));
      continue;
    }
    EXPECT_EQ(samples.size(), 4000u) << c.out;
    // The mask drops the container bits, so one comparison serves WAV, AU and AIFF.
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, c.subformat) << c.out;
  }
}

TEST(OutputChoices, QualityGrowsALossyFileAndIsRefusedForOthers) {
  const TestFolder dir;
  ASSERT_TRUE(
      WriteSound(dir / "in.wav", Noise(2 * 48000, 0.25f, 9), 48000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  // Starting from 0, the first file only has to hold something; each later one must be larger than
  // the one before.
  uintmax_t last = 0;
  for (const char* quality : {"0", "0.5", "1"}) {
    const std::string out = std::string("q") + quality + ".ogg";
    ASSERT_EQ(Process(dir, {"in.wav", out, "--quality", quality}), 0) << FileText(dir / "stderr.txt");
    EXPECT_GT(fs::file_size(dir / out), last) << quality;
    last = fs::file_size(dir / out);
  }
  // The value 0.5 was accepted above, so only the WAV output can be the reason for this refusal.
  EXPECT_EQ(Process(dir, {"in.wav", "out.wav", "--quality", "0.5"}), 2);
  EXPECT_NE(FileText(dir / "stderr.txt").find("--quality is for Vorbis, Opus and MP3 output"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out.wav"));
  // Here the container is right and the value is out of range; 1 was still accepted.
  EXPECT_EQ(Process(dir, {"in.wav", "out.ogg", "--quality", "2"}), 2);
}

}  // namespace
