// tarvex-host preset export-lv2 against lilv: the exported preset, loaded as
// a host loads a preset, sets the ports to what the .vrl carried, validates
// beside the plugins' description, and a bundle of exported presets shows in
// lv2info for both plugins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LilvHost.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

class PresetExport : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = PrivateFolder("vl-lv2-export");
    ASSERT_FALSE(dir.empty());
    // sord_validate cannot read a path with spaces (the build folder's may
    // have some): the plugins' description is validated from a copy here,
    // one level down so a host looking for bundles here does not find it.
    const fs::path copy = dir / "copy" / "plugins.lv2";
    std::error_code ec;
    fs::create_directories(copy, ec);
    for (const auto& entry : fs::directory_iterator(VL_LV2_BUNDLE, ec))
      if (entry.path().extension() == ".ttl") fs::copy_file(entry.path(), copy / entry.path().filename(), ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  // lv2_validate on the plugins' description and `files`, from this folder.
  ToolResult Validate(const std::string& files) const {
    return RunTool("cd " + Quoted(dir.string()) + " && " + Quoted(VL_LV2_VALIDATE) +
                   " copy/plugins.lv2/*.ttl " + files);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  // The same, as one word of a command line.
  std::string Arg(const std::string& name) const { return Quoted(File(name)); }
  ToolResult Host(const std::string& arguments) const {
    return RunTool(Quoted(VL_HOST_PATH) + " " + arguments);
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
    const std::string vrl = File(std::string(c.name) + ".vrl"), ttl = File(std::string(c.name) + ".ttl");
    const std::string uri = std::string("urn:test:") + c.name;
    const std::string label = std::string("Exported \"").append(uri).append("\"");
    ToolResult r = Host("preset save " + Quoted(vrl) + " " + c.options);
    ASSERT_EQ(r.status, 0) << r.output;
    r = Host("preset export-lv2 " + Quoted(vrl) + " --uri " + uri + " --label " + Quoted(label));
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
    const ToolResult design = Host("design --preset " + Quoted(vrl));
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
    r = Validate(std::string(c.name) + ".ttl");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Found 0 errors"), std::string::npos) << r.output;
  }
}

// A bundle folder collects presets: each export adds its file and its
// manifest entry (once), and hosts list them for both plugins.
TEST_F(PresetExport, ABundleOfExportedPresetsShowsInLv2info) {
  ASSERT_EQ(Host("preset save " + Arg("a.vrl") + " --family elliptic --f1 500 --f2 600").status, 0);
  ASSERT_EQ(
      Host("preset save " + Arg("manifest.vrl") + " --family butterworth --type highpass --f1 50 --f2 80")
          .status,
      0);
  const std::string bundle = File("mine.lv2");
  // The second one's name would be the manifest's: it goes beside it.
  for (const char* args : {"a.vrl --uri urn:test:a --label 'First export'",
                           "manifest.vrl --uri urn:test:b --label 'Second export'",
                           "a.vrl --uri urn:test:a --label 'First export'"}) {
    const ToolResult r = RunTool("cd " + Quoted(dir.string()) + " && " + Quoted(VL_HOST_PATH) +
                                 " preset export-lv2 " + args + " --out " + Quoted(bundle));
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
    const ToolResult r = RunTool("LV2_PATH=" + Quoted(dir.string() + ":" VL_LV2_BUNDLE "/..:/usr/lib/lv2") +
                                 " " + Quoted(VL_LV2INFO) + " " + Quoted(plugin));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("First export"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Second export"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Telephone band-pass"), std::string::npos) << r.output;
  }
  const ToolResult r = Validate("mine.lv2/manifest.ttl mine.lv2/a.ttl mine.lv2/manifestpreset.ttl");
  EXPECT_NE(r.output.find("Found 0 errors"), std::string::npos) << r.output;
}

}  // namespace
