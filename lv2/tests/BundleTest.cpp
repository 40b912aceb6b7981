// The bundle as a host discovers it: valid Turtle against the LV2
// vocabularies, listed by lv2info, one exported symbol, and a description
// whose defaults are the module's own.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <sstream>

#include "LilvHost.h"
#include "ToolRun.h"
#include "lv2/ModuleInstance.h"
#include "lv2/ModuleLibrary.h"
#include "lv2/SettingsImage.h"

namespace {

TEST(Bundle, ValidatesAgainstTheLv2Vocabularies) {
  const ToolResult r = RunTool("cd " VL_LV2_BUNDLE " && " VL_LV2_VALIDATE " manifest.ttl virelance.ttl");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Found 0 errors"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

TEST(Bundle, Lv2infoListsThePluginAsAFilter) {
  const ToolResult r = RunTool(WithLv2Path(VL_LV2INFO " " VL_LV2_URI));
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* text : {"Name:              Virelance", "Class:             Filter Plugin", "hardRTCapable",
                           "worker#interface", "Symbol:      family", "Symbol:      enabled", "Symbol:      status"})
    EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
}

TEST(Bundle, TheWrapperExportsOnlyItsDescriptor) {
  const ToolResult r = RunTool(VL_NM " -D --defined-only " VL_LV2_BUNDLE "/virelance-lv2.so");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream lines(r.output);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_NE(line.find(" T lv2_descriptor"), std::string::npos) << line;
  }
  EXPECT_EQ(count, 1) << r.output;
}

std::string Value(LilvWorld* world, const LilvPlugin* plugin, const char* predicate) {
  LilvNode* p = lilv_new_uri(world, predicate);
  LilvNodes* values = lilv_plugin_get_value(plugin, p);
  lilv_node_free(p);
  std::string text = values ? lilv_node_as_string(lilv_nodes_get_first(values)) : "";
  lilv_nodes_free(values);
  return text;
}

TEST(Bundle, DescriptionCarriesVersionLicenseAndEnumerations) {
  LilvWorld* world = PluginHost::World();
  const LilvPlugin* plugin = PluginHost::Plugin();
  ASSERT_NE(plugin, nullptr);
  const int minor = std::stoi(Value(world, plugin, LILV_NS_LV2 "minorVersion"));
  const int micro = std::stoi(Value(world, plugin, LILV_NS_LV2 "microVersion"));
  EXPECT_EQ(minor % 2, 0);
  EXPECT_EQ(micro % 2, 0);
  EXPECT_FALSE(Value(world, plugin, LILV_NS_DOAP "license").empty());

  struct Enumeration {
    const char* symbol;
    std::vector<std::pair<float, std::string>> points;
  };
  const Enumeration enumerations[] = {
      {"family", {{0, "Butterworth"}, {1, "Chebyshev I"}, {2, "Chebyshev II"}, {3, "Elliptic"}}},
      {"type", {{0, "LowPass"}, {1, "HighPass"}, {2, "BandPass"}, {3, "BandStop"}}},
      {"status", {{0, "ok"}, {1, "Invalid Parameters !!"}, {2, "Error!!"}}},
  };
  for (const auto& e : enumerations) {
    LilvNode* symbol = lilv_new_string(world, e.symbol);
    const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, symbol);
    lilv_node_free(symbol);
    ASSERT_NE(port, nullptr) << e.symbol;
    LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
    std::map<float, std::string> found;
    LILV_FOREACH(scale_points, i, points) {
      const LilvScalePoint* point = lilv_scale_points_get(points, i);
      found[lilv_node_as_float(lilv_scale_point_get_value(point))] = lilv_node_as_string(lilv_scale_point_get_label(point));
    }
    lilv_scale_points_free(points);
    EXPECT_EQ(found, (std::map<float, std::string>(e.points.begin(), e.points.end()))) << e.symbol;
  }
}

TEST(Bundle, PortDefaultsAreTheModuleDefaults) {
  const LilvPlugin* plugin = PluginHost::Plugin();
  ASSERT_NE(plugin, nullptr);
  std::vector<float> defaults(lilv_plugin_get_num_ports(plugin));
  lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
  ControlValues controls;
  for (uint32_t p = Port::Family; p <= Port::Astop; ++p) controls[p] = defaults[p];
  const auto fromPorts = ToFilterSettings(controls);
  ASSERT_TRUE(fromPorts);
  EXPECT_EQ(defaults[Port::Enabled], 1.0f);

  // What a fresh instance of the module saves.
  const ModuleLibrary library(VL_LV2_BUNDLE);
  ASSERT_TRUE(library.Loaded()) << library.Error();
  auto instance = ModuleInstance::Create(library, HostSetting{48000, 1024});
  ASSERT_TRUE(instance);
  const std::vector<uint8_t> saved = instance->Save();
  ASSERT_EQ(saved.size(), kSettingsImageBytes);
  SettingsImage image;
  std::copy(saved.begin(), saved.end(), image.begin());
  const FilterSettings module = DecodeSettings(image);
  EXPECT_EQ(fromPorts->family, module.family);
  EXPECT_EQ(fromPorts->responseType, module.responseType);
  EXPECT_EQ(fromPorts->f1, module.f1);
  EXPECT_EQ(fromPorts->f2, module.f2);
  EXPECT_EQ(fromPorts->f3, module.f3);
  EXPECT_EQ(fromPorts->f4, module.f4);
  EXPECT_EQ(fromPorts->apass, module.apass);
  EXPECT_EQ(fromPorts->astop, module.astop);
  EXPECT_EQ(image[SettingsOffset::Bypass], 0);
  // The stream the plugin writes for the defaults differs from the saved one
  // only in the host word and the coefficient path.
  const SettingsImage ours = EncodeSettings(*fromPorts);
  EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + SettingsOffset::HostWord, image.begin()));
  EXPECT_TRUE(std::equal(ours.begin() + SettingsOffset::Gang12, ours.begin() + SettingsOffset::PathLength,
                         image.begin() + SettingsOffset::Gang12));
}

}  // namespace
