// tarvex-host preset export-lv2 against lilv: the exported preset, loaded as
// a host loads a preset, sets the ports to what the .vrl carried, validates
// beside the plugins' description, and a bundle of exported presets shows in
// lv2info for both plugins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LilvHost.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

class PresetExport : public ::testing::Test {
 protected:
  ScratchFolder dir{"vl-lv2-export"};
  fs::path File(const std::string& name) const { return dir / name; }
  // tarvex-host with the arguments `parts` give (see Argv), in the folder.
  template <typename... Parts>
  ToolResult Host(const Parts&... parts) const {
    return RunProgram(Argv(fs::path(VL_HOST_PATH), parts...), {.dir = dir});
  }
};

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// What a .vrl saved with these options carries, as the ports receive it.
struct ExportCase {
  const char* name;
  const char* options;
  std::map<std::string, float> ports;
};

const ExportCase kCases[] = {
    {"elliptic-bandstop-bypassed",
     "--family elliptic --type bandstop --f1 1234.567 --f2 1500.25 --f3 3000.1 --f4 3999.9 --apass 0.3 "
     "--astop 55.5 "
     "--bypass",
     {{"family", 3},
      {"type", 3},
      {"f1", 1234.567f},
      {"f2", 1500.25f},
      {"f3", 3000.1f},
      {"f4", 3999.9f},
      {"apass", 0.3f},
      {"astop", 55.5f},
      {"enabled", 0}}},
    {"cheby2-highpass",
     "--family cheby2 --type highpass --f1 80 --f2 120.5 --astop 45",
     {{"family", 2},
      {"type", 1},
      {"f1", 80},
      {"f2", 120.5f},
      {"f3", 0},
      {"f4", 0},
      {"apass", 1},
      {"astop", 45},
      {"enabled", 1}}},
    {"cheby1-bandpass",
     "--family cheby1 --type bandpass --f1 200 --f2 300 --f3 3400 --f4 4500 --apass 0.1 --astop 40",
     {{"family", 1},
      {"type", 2},
      {"f1", 200},
      {"f2", 300},
      {"f3", 3400},
      {"f4", 4500},
      {"apass", 0.1f},
      {"astop", 40},
      {"enabled", 1}}},
};

TEST_F(PresetExport, LoadedThroughLilvItSetsThePortsTheVrlCarried) {
  for (const ExportCase& c : kCases) {
    const fs::path vrl = File(std::string(c.name) + ".vrl"), ttl = File(std::string(c.name) + ".ttl");
    const std::string uri = std::string("urn:test:") + c.name;
    const std::string label = std::string("Exported \"").append(uri).append("\"");
    ToolResult r = Host("preset save", vrl, c.options);
    ASSERT_EQ(r.status, 0) << r.output;
    r = Host("preset export-lv2", vrl, std::vector<std::string>{"--uri", uri, "--label", label});
    ASSERT_EQ(r.status, 0) << r.output;

    LilvNode* subject = lilv_new_uri(PluginHost::World(), uri.c_str());
    LilvState* state = lilv_state_new_from_file(PluginHost::World(), TestUridMap(), subject, ttl.c_str());
    lilv_node_free(subject);
    ASSERT_NE(state, nullptr) << ReadText(ttl);
    EXPECT_EQ(lilv_state_get_label(state), label);
    const PresetValues preset = PortValues(state);
    lilv_state_free(state);
    EXPECT_EQ(preset.values, c.ports) << c.options;
    for (const std::string& type : preset.types) EXPECT_EQ(type, "http://lv2plug.in/ns/ext/atom#Float");

    // The plugin designs from those ports the filter tarvex-host designs
    // from the .vrl.
    const ToolResult design = Host("design --preset", vrl);
    ASSERT_EQ(design.status, 0) << design.output;
    PluginHost host;
    for (const auto& [symbol, value] : preset.values) host.Set(symbol, value);
    host.Deactivate();
    host.Activate();
    EXPECT_EQ(host.Get("status"), 0.0f) << c.options;
    EXPECT_NE(design.output.find("order    " + std::to_string(static_cast<int>(host.Get("order"))) + "\n"),
              std::string::npos)
        << design.output;

    // Valid against the LV2 vocabularies beside the plugins it applies to.
    r = ValidateBesideTheBundle(dir, {ttl.filename().string()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Found 0 errors"), std::string::npos) << r.output;
  }
}

// A bundle folder collects presets: each export adds its file and its
// manifest entry (once), and hosts list them for both plugins.
TEST_F(PresetExport, ABundleOfExportedPresetsShowsInLv2info) {
  ASSERT_EQ(Host("preset save", File("a.vrl"), "--family elliptic --f1 500 --f2 600").status, 0);
  ASSERT_EQ(Host("preset save", File("manifest.vrl"), "--family butterworth --type highpass --f1 50 --f2 80")
                .status,
            0);
  const fs::path bundle = File("mine.lv2");
  // The second one's name would be the manifest's: it goes beside it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"a.vrl", "--uri", "urn:test:a", "--label", "First export"},
        {"manifest.vrl", "--uri", "urn:test:b", "--label", "Second export"},
        {"a.vrl", "--uri", "urn:test:a", "--label", "First export"}}) {
    const ToolResult r = Host("preset export-lv2", args, "--out", bundle);
    ASSERT_EQ(r.status, 0) << r.output;
  }
  EXPECT_TRUE(fs::exists(dir / "mine.lv2" / "a.ttl"));
  EXPECT_TRUE(fs::exists(dir / "mine.lv2" / "manifestpreset.ttl"));
  const std::string manifest = ReadText(dir / "mine.lv2" / "manifest.ttl");
  size_t entries = 0;
  for (size_t at = manifest.find("<urn:test:a>"); at != std::string::npos;
       at = manifest.find("<urn:test:a>", at + 1))
    ++entries;
  EXPECT_EQ(entries, 1u) << manifest;

  for (const char* plugin : {VIRELANCE_LV2_URI, VIRELANCE_LV2_STEREO_URI}) {
    const ToolResult r = RunProgram({VL_LV2INFO, plugin}, Lv2Path(dir.Path().string()));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("First export"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Second export"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Telephone band-pass"), std::string::npos) << r.output;
  }
  const ToolResult r = ValidateBesideTheBundle(
      dir, {"mine.lv2/manifest.ttl", "mine.lv2/a.ttl", "mine.lv2/manifestpreset.ttl"});
  EXPECT_NE(r.output.find("Found 0 errors"), std::string::npos) << r.output;
}

}  // namespace
