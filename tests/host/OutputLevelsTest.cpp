// The output levels printed are those of the samples written: after
// dither, clipping and rounding, as a reader of the file gets them back.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "Spawned.h"

namespace {

struct LevelCase {
  const char* name;
  std::vector<double> (*signal)();
  std::vector<std::string> options;
  const char* outputLine;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

std::vector<double> Square() { return NearFullScaleSquare(4800); }
std::vector<double> Silence() { return std::vector<double>(4800, 0.0); }

class OutputLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(OutputLevels, AreThoseOfTheSamplesWritten) {
  const LevelCase& c = GetParam();
  const TestFolder dir;
  ASSERT_TRUE(WriteSound(dir / "in.wav", c.signal(), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  std::vector<std::string> words{"process", "in.wav", "out.wav"};
  words.insert(words.end(), c.options.begin(), c.options.end());
  ASSERT_EQ(RunToEnd({Host(words), dir.Path(), -1, -1, dir / "stdout.txt", dir / "stderr.txt"}), 0)
      << FileText(dir / "stderr.txt");
  EXPECT_NE(FileText(dir / "stdout.txt").find(c.outputLine), std::string::npos)
      << FileText(dir / "stdout.txt");
}

// A clipped 16-bit file peaks at full scale (its lowest code, -32768); a silent
// one rounded plainly holds nothing but zeros; dithered, codes of one
// step either way, 1/32768.
INSTANTIATE_TEST_SUITE_P(
    Host, OutputLevels,
    ::testing::Values(
        LevelCase{"ClippedPcm16", Square, {"--format", "pcm16"}, "  output peak    0.00 dBFS"},
        LevelCase{"SilentPcm16",
                  Silence,
                  {"--format", "pcm16", "--no-dither"},
                  "  output peak    -inf dBFS, rms    -inf dBFS\n"},
        LevelCase{"SilentDitheredPcm16", Silence, {"--format", "pcm16"}, "  output peak  -90.31 dBFS"},
        LevelCase{"SilentFloat", Silence, {"--format", "float"}, "  output peak    -inf dBFS"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
