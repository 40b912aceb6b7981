// A preset whose family or response-type code is none of the known ones
// selects no design routine in the effect, which then keeps its default
// filter and reports success. Every command that designs refuses such a
// preset with exit status 4 and one line naming the code, and writes
// nothing; a --family or --type option replaces the bad code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "HostRun.h"
#include "protocol/FilterCodes.h"
#include "ScratchFolder.h"
#include "SoundFixtures.h"

namespace {

namespace fs = std::filesystem;

struct BadCode {
  const char* what;  // as the error line names it
  size_t offset;     // of the code in the stream
  int32_t code;
};

const BadCode kBadCodes[] = {
    {"response type code 9", 56, 9},
    {"response type code 0", 56, 0},
    {"family code 11", 52, 11},
    {"family code 16", 52, 16},
};

const char* const kCommands[] = {
    "design",
    "design --sos",
    "design --json",
    "design --coeff-file c.txt",
    "response --out r.png",
    "response --out r.csv",
    "process in.wav out.wav",
    "preset save copy.vrl",
};

class PresetCodes : public ::testing::Test {
 protected:
  ScratchFolder scratch{"preset-codes"};
  const fs::path& dir = scratch.Path();
  void SetUp() override {
    fs::create_directories(dir / "tmp");
    ASSERT_TRUE(WriteSound(dir / "in.wav", std::vector<double>(4800, 0.25), 48000, 1,
                           SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const auto saved =
        RunHostIn(dir,
                  "preset save good.vrl --family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 "
                  "--f4 4000 --apass 1 --astop 60");
    ASSERT_EQ(saved.status, 0) << saved.output;
  }
  // good.vrl with one code replaced, as bad.vrl.
  void WriteBadPreset(const BadCode& bad) const {
    std::ifstream in(dir / "good.vrl", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), bad.offset + sizeof bad.code);
    std::memcpy(bytes.data() + bad.offset, &bad.code, sizeof bad.code);  // little-endian, as the stream
    std::ofstream(dir / "bad.vrl", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(PresetCodes, EveryDesigningCommandRefusesAnUnknownCodeWithOneLineAndWritesNothing) {
  for (const BadCode& bad : kBadCodes) {
    WriteBadPreset(bad);
    const std::set<std::string> before = FilesIn(dir);
    for (const char* command : kCommands) {
      SCOPED_TRACE(std::string(command) + " with " + bad.what);
      const auto r = RunHostIn(dir, std::string(command) + " --preset bad.vrl");
      EXPECT_EQ(r.status, 4) << r.output;
      EXPECT_EQ(LineCount(r.output), 1u) << r.output;
      EXPECT_EQ(r.output.rfind("tarvex-host: error: bad.vrl: unknown " + std::string(bad.what) + " (byte " +
                                   std::to_string(bad.offset) + ";",
                               0),
                0u)
          << r.output;
      EXPECT_EQ(FilesIn(dir), before);
    }
  }
}

TEST_F(PresetCodes, AFamilyOrTypeOptionReplacesTheUnknownCode) {
  WriteBadPreset(kBadCodes[0]);
  const auto typed = RunHostIn(dir, "design --preset bad.vrl --type lowpass --f1 1000 --f2 2000");
  EXPECT_EQ(typed.status, 0) << typed.output;
  EXPECT_NE(typed.output.find("status   ok"), std::string::npos) << typed.output;
  WriteBadPreset(kBadCodes[2]);
  const auto family = RunHostIn(dir, "design --preset bad.vrl --family cheby1");
  EXPECT_EQ(family.status, 0) << family.output;
}

TEST_F(PresetCodes, ShowStillDescribesThePreset) {
  WriteBadPreset(kBadCodes[0]);
  const auto r = RunHostIn(dir, "preset show bad.vrl");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("responseType     9 (unknown)"), std::string::npos) << r.output;
}

// Every row of the module's tables is taken by its command-line name, stored
// as its code and named as the dialog's list names it.
TEST_F(PresetCodes, EveryFamilyAndTypeNameSavesItsCode) {
  const size_t rows = std::max(kAllFamilies.size(), kAllTypes.size());
  for (size_t i = 0; i < rows; ++i) {
    const FamilyEntry& family = kAllFamilies[i % kAllFamilies.size()];
    const ResponseTypeEntry& type = kAllTypes[i % kAllTypes.size()];
    SCOPED_TRACE(std::string(family.commandName) + " " + type.commandName);
    const auto saved =
        RunHostIn(dir, std::string("preset save named.vrl --family ") + family.commandName + " --type " +
                           type.commandName + " --f1 500 --f2 1000 --f3 2000 --f4 4000");
    ASSERT_EQ(saved.status, 0) << saved.output;
    const auto shown = RunHostIn(dir, "preset show named.vrl");
    ASSERT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find("family           " + std::to_string(family.code) + " (" +
                                family.displayName + ")\n"),
              std::string::npos)
        << shown.output;
    EXPECT_NE(
        shown.output.find("responseType     " + std::to_string(type.code) + " (" + type.displayName + ")\n"),
        std::string::npos)
        << shown.output;
  }
}

}  // namespace
