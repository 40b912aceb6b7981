// tarvex-host preset export-lv2 refuses what no LV2 preset can carry, with
// a one-line reason and no file written, and says when a typed rate is left
// behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "HostProgram.h"
#include "ScratchFolder.h"
#include "protocol/SettingsStream.h"

namespace {

namespace fs = std::filesystem;

// Runs the host program on small preset files and checks its exit status, its output and which
// files exist afterwards. GoogleTest builds a new fixture for each test, so SetUp saves a valid
// base.vrl again before either body runs, and a fatal failure there skips the body. The refusal
// test derives a file from that base for each table row, either with a few bytes patched or as a
// plain copy, while the success test exports the base itself and a second preset saved with a
// rate.
class PresetExportLv2 : public ::testing::Test {
 protected:
  ScratchFolder dir{"virelance-export"};
  void SetUp() override {
    ASSERT_EQ(RunHost("preset save", File("base.vrl"),
                      "--family elliptic --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000")
                  .status,
              0);
  }
  fs::path File(const std::string& name) const { return dir / name; }

  // base.vrl with the bytes at `offset` replaced, as `name`.
  template <typename T>
  fs::path Patched(const std::string& name, size_t offset, T value) const {
    std::ifstream in(File("base.vrl"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The type of `value` sets how many bytes change: four for an int32_t code, eight for a
    // double. `offset` plus that size must stay within the file, as nothing here checks it.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the host opens the file.
    std::ofstream(File(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return File(name);
  }
};

struct Refusal {
  const char* name;
  size_t offset;  // where the patch goes; SIZE_MAX: no patch
  double edge;    // an f or level item, when the offset is one of them
  int32_t code;   // a family or response-type item otherwise
  std::vector<std::string> arguments;
  // Matched as a substring, so a row may give only the part that matters, as angle.vrl does.
  const char* message;
};

TEST_F(PresetExportLv2, RefusesWhatNoPresetCanCarry) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The two label rows fail UTF-8 differently: \351 is a lead byte with no continuation bytes
  // after it, and \300\257 is a two-byte encoding of "/", which must take one.
  const Refusal refusals[] = {
      {"family.vrl",
       SettingsOffset::Family,
       0,
       99,
       {"--uri", "urn:x:y", "--label", "L"},
       "family code 99 names no family; not exported"},
      {"type.vrl",
       SettingsOffset::ResponseType,
       0,
       0,
       {"--uri", "urn:x:y", "--label", "L"},
       "response type code 0 names no response type; not exported"},
      {"nan.vrl",
       SettingsOffset::F1,
       kNaN,
       0,
       {"--uri", "urn:x:y", "--label", "L"},
       "f1 is nan, which no control port can hold"},
      {"huge.vrl",
       SettingsOffset::Astop,
       1e300,
       0,
       {"--uri", "urn:x:y", "--label", "L"},
       "astop is 1e+300, which no control port can hold"},
      {"scheme.vrl",
       SIZE_MAX,
       0,
       0,
       {"--uri", "my-preset", "--label", "L"},
       "the URI \"my-preset\" is not an absolute IRI"},
      {"space.vrl",
       SIZE_MAX,
       0,
       0,
       {"--uri", "urn:my preset", "--label", "L"},
       "the URI \"urn:my preset\" is not an absolute IRI"},
      {"angle.vrl", SIZE_MAX, 0, 0, {"--uri", "urn:a>b", "--label", "L"}, "is not an absolute IRI"},
      {"empty.vrl", SIZE_MAX, 0, 0, {"--uri", "urn:x:y", "--label", ""}, "the label is empty"},
      {"latin1.vrl",
       SIZE_MAX,
       0,
       0,
       {"--uri", "urn:x:y", "--label", "Caf\351"},
       "the label is not UTF-8 text"},
      {"overlong.vrl",
       SIZE_MAX,
       0,
       0,
       {"--uri", "urn:x:y", "--label", "\300\257"},
       "the label is not UTF-8 text"},
  };
  for (const Refusal& r : refusals) {
    fs::path vrl = File(r.name);
    // Tested first, because the last branch would take SIZE_MAX for a real offset. The copy stays
    // a valid preset, so only the arguments can cause the refusal.
    if (r.offset == SIZE_MAX) {
      fs::copy_file(File("base.vrl"), vrl);
    } else if (r.offset == SettingsOffset::Family || r.offset == SettingsOffset::ResponseType) {
      vrl = Patched(r.name, r.offset, r.code);
    } else {
      vrl = Patched(r.name, r.offset, r.edge);
    }
    const auto result = RunHost("preset export-lv2", vrl, r.arguments);
    EXPECT_EQ(result.status, 1) << r.name << ": " << result.output;
    EXPECT_NE(result.output.find(r.message), std::string::npos) << r.name << ": " << result.output;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(result.output.rfind("tarvex-host: error: ", 0), 0u) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    // replace_extension changes its object, hence the temporary copy: family.vrl is checked as
    // family.ttl.
    EXPECT_FALSE(fs::exists(fs::path(vrl).replace_extension(".ttl"))) << r.name;
  }
  std::ofstream(File("short.vrl")) << "not a preset";
  const auto result = RunHost("preset export-lv2", File("short.vrl"), "--uri urn:x:y --label L");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("1107 or 1115 bytes"), std::string::npos) << result.output;
}

TEST_F(PresetExportLv2, WritesBesideThePresetAndNotesATypedRate) {
  auto r = RunHost("preset export-lv2", File("base.vrl"), "--uri urn:x:base --label Base");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(File("base.ttl")));
  EXPECT_EQ(r.output.find("note"), std::string::npos) << r.output;
  // A vector keeps the label, spaces included, as one argument. Its non-ASCII characters are valid
  // UTF-8, so it must be accepted.
  r = RunHost("preset export-lv2", File("base.vrl"),
              std::vector<std::string>{"--uri", "urn:x:base", "--label", "Café ≥ 50 Hz", "--out"},
              File("utf8.ttl"));
  EXPECT_EQ(r.status, 0) << r.output;

  ASSERT_EQ(RunHost("preset save", File("typed.vrl"), "--rate 44100").status, 0);
  r = RunHost("preset export-lv2", File("typed.vrl"), "--uri urn:x:typed --label Typed --out",
              File("other.ttl"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(File("other.ttl")));
  // --out replaces the default path beside the preset instead of adding a second file.
  EXPECT_FALSE(fs::exists(File("typed.ttl")));
  EXPECT_NE(r.output.find("typed rate of 44100 Hz"), std::string::npos) << r.output;
}

}  // namespace
