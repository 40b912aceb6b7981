// tarvex-host preset and design through the real program: presets round
// trip, a wrong size is refused, and design prints what the effect wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostProgram.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the host's preset and design commands and compares their exit status and printed text with
// known results. Each test gets a scratch folder from the fixture, and File names a preset inside
// it. Presets are first saved by the program itself and then passed to show or design, so writer
// and reader are checked together.
class PresetAndDesign : public ::testing::Test {
 protected:
  ScratchFolder dir{"virelance-preset"};
  fs::path File(const char* name) const { return dir / name; }
};

TEST_F(PresetAndDesign, SaveWritesTheStreamAndShowDecodesIt) {
  auto r = RunHost(
      "preset save", File("typed.vrl"),
      "--family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000 --astop 60 --rate 44100");
  ASSERT_EQ(r.status, 0) << r.output;
  // This preset holds 1115 bytes and the one saved without options below holds 1107, the two sizes
  // that show accepts.
  EXPECT_EQ(fs::file_size(File("typed.vrl")), 1115u);
  r = RunHost("preset show", File("typed.vrl"));
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* expected :
       {"family           15 (Elliptic)", "responseType     1 (BandPass)", "f3               2000 Hz",
        "astop            60 dB", "host rate        0 (typed)", "fs               44100 Hz"})
    EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;

  ASSERT_EQ(RunHost("preset save", File("host.vrl")).status, 0);
  EXPECT_EQ(fs::file_size(File("host.vrl")), 1107u);
}

TEST_F(PresetAndDesign, ShowRefusesAFileOfTheWrongSize) {
  // The text is 12 bytes long with no line end, which is the size the message must report.
  std::ofstream(File("short.vrl")) << "not a preset";
  const auto r = RunHost("preset show", File("short.vrl"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("1107 or 1115 bytes; this one holds 12"), std::string::npos) << r.output;
}

TEST_F(PresetAndDesign, DesignPrintsTheStatusOrderAndSectionsAsJson) {
  const auto r = RunHost(
      "design --family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000 --astop 60 --json");
  ASSERT_EQ(r.status, 0) << r.output;
  // Searching backwards from position 0 matches only at the start, so nothing may be printed ahead
  // of the JSON. The expected text stops before the values of b.
  EXPECT_EQ(r.output.rfind(
                "{\"status\": \"ok\", \"order\": 4, \"sections\": [{\"a\": [1, 0, 0, 0, 0], \"b\": [", 0),
            0u)
      << r.output;
  // Even order 4: a gain section and two fourth-order sections.
  size_t sections = 0;
  // Each section object opens with its "a" list, so counting those openings counts the sections.
  for (size_t at = r.output.find("{\"a\""); at != std::string::npos; at = r.output.find("{\"a\"", at + 1))
    ++sections;
  EXPECT_EQ(sections, 3u);
}

TEST_F(PresetAndDesign, DesignFromAPresetMatchesTheSameOptions) {
  ASSERT_EQ(RunHost("preset save", File("c1.vrl"), "--family cheby1 --f1 1000 --f2 2000").status, 0);
  const auto fromPreset = RunHost("design --preset", File("c1.vrl"));
  const auto fromOptions = RunHost("design --family cheby1 --f1 1000 --f2 2000");
  ASSERT_EQ(fromPreset.status, 0) << fromPreset.output;
  EXPECT_EQ(fromPreset.output, fromOptions.output);
  // Equal outputs could both be wrong in the same way, so the order is also held to a known value.
  EXPECT_NE(fromPreset.output.find("order    9"), std::string::npos) << fromPreset.output;
}

TEST_F(PresetAndDesign, AnInvalidSpecificationReportsItsStatus) {
  // Equal edges leave no room for a transition band. The status is still printed as JSON, although
  // the exit status is 4.
  const auto r = RunHost("design --f1 1000 --f2 1000 --json");
  EXPECT_EQ(r.status, 4) << r.output;
  EXPECT_NE(r.output.find("\"status\": \"Invalid Parameters !!\""), std::string::npos) << r.output;
}

}  // namespace
