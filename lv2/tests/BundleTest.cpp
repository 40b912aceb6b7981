// The bundle as a host discovers it: valid Turtle against the LV2
// vocabularies, listed by lv2info, one exported symbol, and a description
// whose defaults are the module's own.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "LilvHost.h"
#include "ToolRun.h"
#include "hostkit/ModuleLibrary.h"
#include "lv2/PortTable.h"
#include "plugkit/PluginEffect.h"
#include "plugkit/SettingsImage.h"
#include "protocol/StatusTexts.h"

namespace {

::testing::AssertionResult NoErrors(const ToolResult& r) {
  // Three conditions have to hold: exit status 0, the validator's summary line, and no warning
  // anywhere in the output. The summary line matters because a tool that stops early with status 0
  // has checked nothing. On failure the whole output becomes the test's message.
  if (r.status != 0 || r.output.find("Found 0 errors") == std::string::npos ||
      r.output.find("warning") != std::string::npos)
    return ::testing::AssertionFailure() << r.output;
  return ::testing::AssertionSuccess();
}

TEST(Bundle, ValidatesAgainstTheLv2Vocabularies) {
  // The tool splits its arguments at spaces: it runs in the bundle, on names.
  EXPECT_TRUE(NoErrors(
      RunProgram(Argv(std::filesystem::path(VL_LV2_VALIDATE), BundleTurtleFiles()), {.dir = VL_LV2_BUNDLE})));
}

// The same through sord_validate itself, with the vocabularies of the LV2
// specification package.
TEST(Bundle, SordValidateFindsEveryPropertyDefined) {
  // The package's own file list tells where the vocabularies are installed. If the package is
  // absent the list stays empty, and the assertion below stops the test before the validator runs
  // without definitions.
  std::vector<std::string> vocabularies;
  std::istringstream installed(RunProgram(Argv("dpkg -L lv2-dev"), {.errors = "/dev/null"}).output);
  for (std::string file; std::getline(installed, file);) {
    // A suffix test. The length check has to come first: for a name shorter than the suffix the
    // subtraction would wrap around, and compare() would throw for a position past the end.
    const auto ends = [&](const std::string& end) {
      return file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0;
    };
    // rfind() from position 0 is a prefix test. A name such as x.ttl is kept, while x.doap.ttl is
    // dropped although it ends in .ttl as well.
    if (file.rfind("/usr/lib/lv2/", 0) == 0 && ends(".ttl") && !ends(".doap.ttl"))
      vocabularies.push_back(file);
  }
  ASSERT_FALSE(vocabularies.empty()) << "no LV2 vocabularies (package lv2-dev)";
  // The vocabularies go into the same run as the bundle's files, since sord_validate knows just
  // the properties and classes defined in the files it is given.
  EXPECT_TRUE(
      NoErrors(RunProgram(Argv(std::filesystem::path(VL_SORD_VALIDATE), vocabularies, BundleTurtleFiles()),
                          {.dir = VL_LV2_BUNDLE})));
}

// One plugin and the texts lv2info has to print for it, on top of those both plugins share.
struct ListedPlugin {
  const char* uri;
  std::vector<const char*> texts;
};

TEST(Bundle, Lv2infoListsBothPluginsAsFilters) {
  const std::vector<const char*> common = {"Class:             Filter Plugin",
                                           "hardRTCapable",
                                           "worker#interface",
                                           "Symbol:      family",
                                           "Symbol:      enabled",
                                           "Symbol:      status"};
  // The line ends after the mono plugin's name and port symbols are needed: without them
  // "Virelance" would also be found in "Virelance Stereo", and "in" in "in_l", so the wrong plugin
  // could pass.
  const ListedPlugin plugins[] = {
      {VIRELANCE_LV2_URI, {"Name:              Virelance\n", "Symbol:      in\n", "Symbol:      out\n"}},
      {VIRELANCE_LV2_STEREO_URI,
       {"Name:              Virelance Stereo\n", "Symbol:      in_l", "Symbol:      in_r",
        "Symbol:      out_l", "Symbol:      out_r", "Designation: http://lv2plug.in/ns/ext/port-groups#left",
        "Designation: http://lv2plug.in/ns/ext/port-groups#right"}},
  };
  for (const auto& plugin : plugins) {
    // Each plugin is asked for by its URI, so a text found in the output belongs to that plugin
    // and not to its sibling in the same bundle.
    const ToolResult r = RunProgram({VL_LV2INFO, plugin.uri}, Lv2Path());
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* text : common)
      EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
    for (const char* text : plugin.texts)
      EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
  }
}

TEST(Bundle, TheWrapperExportsOnlyItsDescriptor) {
  // With these options nm lists the dynamic symbols the library defines itself, one to a line, and
  // leaves out those it imports. " T " marks a global function in the code section.
  const ToolResult r = RunProgram({VL_NM, "-D", "--defined-only", VL_LV2_BUNDLE "/virelance-lv2.so"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream lines(r.output);
  std::string line;
  // The loop alone would accept an empty listing, so the count also proves that the descriptor is
  // there.
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_NE(line.find(" T lv2_descriptor"), std::string::npos) << line;
  }
  EXPECT_EQ(count, 1) << r.output;
}

// Every library of the bundle looks for the others beside itself only: no
// path of the build tree, which an installed bundle outlives.
TEST(Bundle, ItsLibrariesSearchOnlyTheirOwnFolder) {
  // Counted so that a folder with no libraries, or with one missing, fails instead of passing with
  // nothing checked.
  int libraries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VL_LV2_BUNDLE)) {
    // Looks for ".so" anywhere and not just at the end, so a versioned name such as libx.so.1 is
    // included.
    if (entry.path().string().find(".so") == std::string::npos) continue;
    ++libraries;
    const ToolResult r = RunProgram({VL_READELF, "-d", entry.path().string()});
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
      // The loader's search path stands in an RPATH or a RUNPATH entry of the dynamic section,
      // depending on how the library was linked. A library with neither entry passes, as it names
      // no folder at all.
      if (line.find("(RPATH)") == std::string::npos && line.find("(RUNPATH)") == std::string::npos) continue;
      // $ORIGIN is the loader's name for the folder the library is in. The brackets are part of
      // the match because readelf prints the whole path between them: [$ORIGIN:/some/build] does
      // not contain [$ORIGIN] and fails.
      EXPECT_NE(line.find("[$ORIGIN]"), std::string::npos) << entry.path() << ": " << line;
    }
  }
  EXPECT_EQ(libraries, 5);  // wrapper, UI, module, platform, design library
}

// Returns the first value the plugin has for the predicate, or an empty text if it has none. The
// string is copied out before the nodes are freed, because lilv_node_as_string() points into the
// node.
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
  // A missing version gives an empty text, for which std::stoi throws, so the test fails here
  // rather than going on with a made-up number.
  const int minor = std::stoi(Value(world, plugin, LILV_NS_LV2 "minorVersion"));
  const int micro = std::stoi(Value(world, plugin, LILV_NS_LV2 "microVersion"));
  // LV2 marks releases with even minor and micro numbers and development versions with odd ones:
  // 2.4 passes, 2.5 does not.
  EXPECT_EQ(minor % 2, 0);
  EXPECT_EQ(micro % 2, 0);
  EXPECT_FALSE(Value(world, plugin, LILV_NS_DOAP "license").empty());

  // The scale points a port has to offer: each value with the label a host shows for it.
  struct Enumeration {
    const char* symbol;
    std::vector<std::pair<float, std::string>> points;
  };
  const Enumeration enumerations[] = {
      {"family", {{0, "Butterworth"}, {1, "Chebyshev I"}, {2, "Chebyshev II"}, {3, "Elliptic"}}},
      {"type", {{0, "LowPass"}, {1, "HighPass"}, {2, "BandPass"}, {3, "BandStop"}}},
      {"status", {{0, StatusText::Ok}, {1, StatusText::InvalidParameters}, {2, StatusText::Error}}},
  };
  for (const auto& e : enumerations) {
    LilvNode* symbol = lilv_new_string(world, e.symbol);
    const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, symbol);
    lilv_node_free(symbol);
    ASSERT_NE(port, nullptr) << e.symbol;
    LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
    // Lilv promises no order for scale points. Keyed by value, they compare with the expected ones
    // as a whole, so a choice that is missing, added or renamed fails, and the order in the Turtle
    // does not matter.
    std::map<float, std::string> found;
    LILV_FOREACH(scale_points, i, points) {
      const LilvScalePoint* point = lilv_scale_points_get(points, i);
      found[lilv_node_as_float(lilv_scale_point_get_value(point))] =
          lilv_node_as_string(lilv_scale_point_get_label(point));
    }
    lilv_scale_points_free(points);
    EXPECT_EQ(found, (std::map<float, std::string>(e.points.begin(), e.points.end()))) << e.symbol;
  }
}

// The caller owns the node and has to release it with lilv_node_free().
LilvNode* Uri(const char* uri) { return lilv_new_uri(PluginHost::World(), uri); }

// The port table that tarvex-host writes presets from is the description's:
// the symbol of every control port, and the choices of the enumerations in
// the module's codes, named as the module's lists name them.
TEST(Bundle, ThePortTableIsTheDescriptions) {
  for (const char* uri : {VIRELANCE_LV2_URI, VIRELANCE_LV2_STEREO_URI}) {
    const LilvPlugin* plugin = PluginHost::Plugin(uri);
    ASSERT_NE(plugin, nullptr) << uri;
    // Walks the indices from Family to Status with both ends included, so the control ports have
    // to stay consecutive; a port of another kind put between them would be compared here too.
    for (uint32_t p = Port::Family; p <= Port::Status; ++p) {
      const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
      ASSERT_NE(port, nullptr) << p;
      EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), ControlPortSymbol(p)) << uri;
    }
    // Brings a table of the module into the form the scale points are read into below, port value
    // to displayed name, so that the two compare directly.
    const auto labels = [](const auto& table) {
      std::map<int, std::string> byValue;
      for (const auto& e : table) byValue[e.portValue] = e.displayName;
      return byValue;
    };
    const std::pair<uint32_t, std::map<int, std::string>> enumerations[] = {
        {Port::Family, labels(kAllFamilies)}, {Port::ResponseType, labels(kAllTypes)}};
    for (const auto& [index, expected] : enumerations) {
      LilvScalePoints* points =
          lilv_port_get_scale_points(plugin, lilv_plugin_get_port_by_index(plugin, index));
      std::map<int, std::string> found;
      // Values are read as integers here, since the port carries an enumeration's code as a float.
      LILV_FOREACH(scale_points, i, points) {
        const LilvScalePoint* point = lilv_scale_points_get(points, i);
        found[lilv_node_as_int(lilv_scale_point_get_value(point))] =
            lilv_node_as_string(lilv_scale_point_get_label(point));
      }
      lilv_scale_points_free(points);
      EXPECT_EQ(found, expected) << uri << " port " << index;
      LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
      // Lilv hands out new nodes for the range, which is why all three are freed below. The
      // default is fetched but not compared in this test.
      lilv_port_get_range(plugin, lilv_plugin_get_port_by_index(plugin, index), &defaultValue, &minimum,
                          &maximum);
      ASSERT_TRUE(minimum && maximum) << uri << " port " << index;
      // The map is sorted by value, so its first and last keys are the lowest and highest codes.
      // With four choices at 0 to 3 the port's range has to be 0 to 3: a wider one would let a
      // host send a code that names nothing, a narrower one would hide a choice.
      EXPECT_EQ(lilv_node_as_int(minimum), expected.begin()->first) << uri << " port " << index;
      EXPECT_EQ(lilv_node_as_int(maximum), expected.rbegin()->first) << uri << " port " << index;
      lilv_node_free(defaultValue);
      lilv_node_free(minimum);
      lilv_node_free(maximum);
    }
    // Each enumeration value names the module's code of the same row.
    for (size_t value = 0; value < kPortFamilyCodes.size(); ++value)
      EXPECT_EQ(FindCode(kAllFamilies, kPortFamilyCodes[value])->portValue, static_cast<int>(value));
    // The position in the array is the port value: the code in row 2 has to be the one whose table
    // entry has portValue 2. Reordering either table without the other breaks this.
    for (size_t value = 0; value < kPortResponseTypeCodes.size(); ++value)
      EXPECT_EQ(FindCode(kAllTypes, kPortResponseTypeCodes[value])->portValue, static_cast<int>(value));
  }
}

// Returns null if the plugin has no port with this symbol. The node is needed for the lookup
// alone; the port belongs to the plugin and must not be freed.
const LilvPort* PortBySymbol(const LilvPlugin* plugin, const char* symbol) {
  LilvNode* node = lilv_new_string(PluginHost::World(), symbol);
  const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, node);
  lilv_node_free(node);
  return port;
}

// The port defaults are the module's own defaults but for f3 and f4: the
// module starts them at 0 (no band), the plugin at 4000 Hz and 8000 Hz, so a
// host switching the type to BandPass or BandStop gets a valid band.
TEST(Bundle, PortDefaultsAreTheModuleDefaultsWithAnUpperBand) {
  const LilvPlugin* plugin = PluginHost::Plugin();
  ASSERT_NE(plugin, nullptr);
  // Lilv fills one slot per port, indexed like the ports, so the vector needs the full port count.
  // Ports without a default, such as audio ports, come back as NaN. The null arguments leave out
  // minimum and maximum.
  std::vector<float> defaults(lilv_plugin_get_num_ports(plugin));
  lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
  ControlValues controls;
  // Stops at Astop: the ports up to there hold the filter's settings. Enabled is checked on its
  // own below.
  for (uint32_t p = Port::Family; p <= Port::Astop; ++p) controls[ControlParameter(p)] = defaults[p];
  EXPECT_TRUE(SameBits(controls, DefaultControlValues())) << "the description and the code disagree";
  // The conversion can fail, so a set of defaults that makes no valid settings stops the test
  // before the result is used.
  const auto fromPorts = ToFilterSettings(controls);
  ASSERT_TRUE(fromPorts);
  EXPECT_EQ(defaults[Port::Enabled], 1.0f);

  // What a fresh instance of the module saves.
  const ModuleLibrary library(ModulePathIn(VL_LV2_BUNDLE), VL_LV2_BUNDLE);
  // The library is declared before the instance and so is destroyed after it. That order has to
  // stay, because the instance runs code from the library.
  ASSERT_TRUE(library.Loaded()) << library.Error();
  auto instance = PluginEffect::Create(library, HostSetting{48000, 1024});
  ASSERT_TRUE(instance);
  const std::vector<uint8_t> saved = instance->Save();
  // The copy below writes as many bytes as were saved and checks no bounds, so the size is settled
  // first.
  ASSERT_EQ(saved.size(), kSettingsImageBytes);
  SettingsImage image;
  std::copy(saved.begin(), saved.end(), image.begin());
  const FilterSettings module = DecodeSettings(image);
  EXPECT_EQ(fromPorts->family, module.family);
  EXPECT_EQ(fromPorts->responseType, module.responseType);
  EXPECT_EQ(fromPorts->f1, module.f1);
  EXPECT_EQ(fromPorts->f2, module.f2);
  EXPECT_EQ(module.f3, 0.0);
  EXPECT_EQ(module.f4, 0.0);
  EXPECT_EQ(fromPorts->f3, 4000.0);
  EXPECT_EQ(fromPorts->f4, 8000.0);
  EXPECT_EQ(fromPorts->apass, module.apass);
  EXPECT_EQ(fromPorts->astop, module.astop);
  // A fresh module is not bypassed, which agrees with the enabled port's default of 1 above.
  EXPECT_EQ(image[SettingsOffset::Bypass], 0);
  // The stream the plugin writes for the defaults differs from the saved one
  // only in f3 and f4, the host word and the coefficient path.
  const SettingsImage ours = EncodeSettings(*fromPorts);
  // Three stretches are compared: from the start up to f3, from apass up to the host word, and
  // from Gang12 up to the path length. The end offset is excluded each time, so a compared stretch
  // stops right where a skipped field begins. A field added to the image falls into whichever
  // stretch surrounds it.
  EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + SettingsOffset::F3, image.begin()));
  EXPECT_TRUE(std::equal(ours.begin() + SettingsOffset::Apass, ours.begin() + SettingsOffset::HostWord,
                         image.begin() + SettingsOffset::Apass));
  EXPECT_TRUE(std::equal(ours.begin() + SettingsOffset::Gang12, ours.begin() + SettingsOffset::PathLength,
                         image.begin() + SettingsOffset::Gang12));
}

// Everything a host reads about a port, as text.
std::string PortDescription(const LilvPlugin* plugin, const LilvPort* port) {
  // Builds one line of text that is equal for two ports when the listed facts are equal. Values
  // and scale points are sorted first, since lilv may return them in a different order for each
  // plugin.
  std::string text = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
  LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
  lilv_port_get_range(plugin, port, &def, &min, &max);
  for (LilvNode* node : {def, min, max}) {
    // A missing bound is written as "-", which keeps the places apart: a port with just a minimum
    // does not read like one with just a maximum. lilv_node_free() accepts the null that stands
    // for it.
    text += std::string(" ") + (node ? lilv_node_as_string(node) : "-");
    lilv_node_free(node);
  }
  for (const char* predicate :
       {LILV_NS_RDF "type", LILV_NS_LV2 "portProperty", LILV_NS_LV2 "designation", LILV_NS_RDFS "comment",
        "http://lv2plug.in/ns/extensions/units#unit", "http://lv2plug.in/ns/ext/port-groups#group"}) {
    LilvNode* p = Uri(predicate);
    LilvNodes* values = lilv_port_get_value(plugin, port, p);
    std::vector<std::string> found;
    LILV_FOREACH(nodes, i, values) found.push_back(lilv_node_as_string(lilv_nodes_get(values, i)));
    std::sort(found.begin(), found.end());
    for (const std::string& v : found) text += " " + v;
    lilv_nodes_free(values);
    lilv_node_free(p);
  }
  LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
  std::vector<std::string> labels;
  LILV_FOREACH(scale_points, i, points) {
    const LilvScalePoint* point = lilv_scale_points_get(points, i);
    // Value and label are joined before sorting, so swapping the labels of two values changes the
    // text.
    labels.push_back(std::string(lilv_node_as_string(lilv_scale_point_get_value(point))) + "=" +
                     lilv_node_as_string(lilv_scale_point_get_label(point)));
  }
  lilv_scale_points_free(points);
  std::sort(labels.begin(), labels.end());
  for (const std::string& label : labels) text += " " + label;
  return text;
}

// The stereo plugin has the mono plugin's control ports at the same indices,
// with the same description, and a left and a right audio channel in a
// stereo input group and a stereo output group.
TEST(Bundle, StereoPluginHasTheMonoControlsAndTwoChannels) {
  const LilvPlugin* mono = PluginHost::Plugin(VIRELANCE_LV2_URI);
  const LilvPlugin* stereo = PluginHost::Plugin(VIRELANCE_LV2_STEREO_URI);
  ASSERT_NE(mono, nullptr);
  ASSERT_NE(stereo, nullptr);
  // The two extra ports are the right input and the right output. With a different count the
  // comparison by index below would mean little, so this one is fatal.
  ASSERT_EQ(lilv_plugin_get_num_ports(stereo), lilv_plugin_get_num_ports(mono) + 2);
  // Groups are compared by the text of their node, so the stereo plugin's controls have to refer
  // to the same group nodes as the mono plugin's, not to copies under another URI.
  for (uint32_t p = Port::Family; p <= Port::Status; ++p)
    EXPECT_EQ(PortDescription(stereo, lilv_plugin_get_port_by_index(stereo, p)),
              PortDescription(mono, lilv_plugin_get_port_by_index(mono, p)));

  LilvNode* audio = Uri(LILV_URI_AUDIO_PORT);
  LilvNode* input = Uri(LILV_URI_INPUT_PORT);
  // What one audio port of the stereo plugin has to declare. The last two fields are the ends of
  // port-groups URIs, completed with the prefix below.
  struct Channel {
    uint32_t index;
    const char* symbol;
    bool input;
    const char* designation;
    const char* groupType;
  };
  const Channel channels[] = {
      {Port::AudioIn, "in_l", true, "left", "InputGroup"},
      {Port::AudioOut, "out_l", false, "left", "OutputGroup"},
      {Port::AudioInRight, "in_r", true, "right", "InputGroup"},
      {Port::AudioOutRight, "out_r", false, "right", "OutputGroup"},
  };
  const std::string pg = "http://lv2plug.in/ns/ext/port-groups#";
  for (const Channel& c : channels) {
    const LilvPort* port = lilv_plugin_get_port_by_index(stereo, c.index);
    ASSERT_NE(port, nullptr) << c.symbol;
    EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(stereo, port)), c.symbol);
    EXPECT_TRUE(lilv_port_is_a(stereo, port, audio)) << c.symbol;
    // Direction is tested through the input class alone: an output passes by not being an input.
    EXPECT_EQ(lilv_port_is_a(stereo, port, input), c.input) << c.symbol;
    const std::string description = PortDescription(stereo, port);
    // PortDescription() includes the port's designation as a full URI, so the name is searched for
    // together with its prefix.
    EXPECT_NE(description.find(pg + c.designation), std::string::npos) << description;
    LilvNode* groupPredicate = Uri((pg + "group").c_str());
    // The group's types are statements about the group node, not about the port. The node is
    // fetched here and the world asked about it below.
    LilvNode* group = lilv_port_get(stereo, port, groupPredicate);
    ASSERT_NE(group, nullptr) << c.symbol;
    LilvNode* typePredicate = Uri(LILV_NS_RDF "type");
    LilvNode* groupType = Uri((pg + c.groupType).c_str());
    LilvNode* stereoGroup = Uri((pg + "StereoGroup").c_str());
    // Two types are needed: one gives the group's direction, the other says that it is a left and
    // right pair.
    EXPECT_TRUE(lilv_world_ask(PluginHost::World(), group, typePredicate, groupType)) << c.symbol;
    EXPECT_TRUE(lilv_world_ask(PluginHost::World(), group, typePredicate, stereoGroup)) << c.symbol;
    for (LilvNode* node : {groupPredicate, group, typePredicate, groupType, stereoGroup})
      lilv_node_free(node);
  }
  lilv_node_free(audio);
  lilv_node_free(input);
}

// Sliders a user can work: the edges on a logarithmic scale in hertz from
// 1 Hz to 384 kHz (the Nyquist frequency of the highest rate), grouped, and
// the levels in decibels with ranges around what filters are designed for.
TEST(Bundle, PortsCarryScalesUnitsRangesAndGroups) {
  const LilvPlugin* plugin = PluginHost::Plugin();
  ASSERT_NE(plugin, nullptr);
  // What a control port has to declare; unit is the end of a units URI, and group is the symbol of
  // the group rather than its URI.
  struct Expected {
    const char* symbol;
    float minimum, maximum;
    bool logarithmic;
    const char* unit;
    const char* group;
  };
  // The allowed ripple spans three decades, 0.01 to 10 dB, and is logarithmic like the edges; the
  // stop band attenuation, 10 to 200 dB, is linear.
  const Expected expected[] = {
      {"f1", 1.0f, 384000.0f, true, "hz", "edges"},  {"f2", 1.0f, 384000.0f, true, "hz", "edges"},
      {"f3", 1.0f, 384000.0f, true, "hz", "edges"},  {"f4", 1.0f, 384000.0f, true, "hz", "edges"},
      {"apass", 0.01f, 10.0f, true, "db", "levels"}, {"astop", 10.0f, 200.0f, false, "db", "levels"},
  };
  LilvNode* logarithmic = Uri("http://lv2plug.in/ns/ext/port-props#logarithmic");
  LilvNode* unitPredicate = Uri("http://lv2plug.in/ns/extensions/units#unit");
  LilvNode* groupPredicate = Uri("http://lv2plug.in/ns/ext/port-groups#group");
  LilvNode* symbolPredicate = Uri(LILV_NS_LV2 "symbol");
  LilvNode* commentPredicate = Uri(LILV_NS_RDFS "comment");
  for (const auto& e : expected) {
    const LilvPort* port = PortBySymbol(plugin, e.symbol);
    ASSERT_NE(port, nullptr) << e.symbol;
    LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
    lilv_port_get_range(plugin, port, &def, &min, &max);
    EXPECT_EQ(lilv_node_as_float(min), e.minimum) << e.symbol;
    EXPECT_EQ(lilv_node_as_float(max), e.maximum) << e.symbol;
    // The exact defaults are checked against the module in an earlier test; here a default just
    // has to lie within its own range.
    EXPECT_GE(lilv_node_as_float(def), e.minimum) << e.symbol;
    EXPECT_LE(lilv_node_as_float(def), e.maximum) << e.symbol;
    lilv_node_free(def);
    lilv_node_free(min);
    lilv_node_free(max);
    // Compared with the expected flag rather than tested for true, so that astop fails if it
    // becomes logarithmic.
    EXPECT_EQ(lilv_port_has_property(plugin, port, logarithmic), e.logarithmic) << e.symbol;
    LilvNodes* units = lilv_port_get_value(plugin, port, unitPredicate);
    ASSERT_NE(units, nullptr) << e.symbol;
    EXPECT_EQ(std::string(lilv_node_as_uri(lilv_nodes_get_first(units))),
              std::string("http://lv2plug.in/ns/extensions/units#") + e.unit);
    lilv_nodes_free(units);
    LilvNodes* groups = lilv_port_get_value(plugin, port, groupPredicate);
    ASSERT_NE(groups, nullptr) << e.symbol;
    // The port names its group by node, and the symbol hangs on that node, so a second lookup
    // takes the group as its subject. The groups collection has to live until this lookup is done.
    LilvNodes* groupSymbol =
        lilv_world_find_nodes(PluginHost::World(), lilv_nodes_get_first(groups), symbolPredicate, nullptr);
    ASSERT_NE(groupSymbol, nullptr) << e.symbol;
    EXPECT_STREQ(lilv_node_as_string(lilv_nodes_get_first(groupSymbol)), e.group);
    lilv_nodes_free(groupSymbol);
    lilv_nodes_free(groups);
    // Every edge says which role it plays for each response type.
    LilvNode* comment = lilv_port_get(plugin, port, commentPredicate);
    ASSERT_NE(comment, nullptr) << e.symbol;
    // Copied, because the text belongs to the node freed on the next line.
    const std::string text = lilv_node_as_string(comment);
    lilv_node_free(comment);
    // Of the six symbols, those beginning with f are the four edges; apass and astop have no edge
    // role to explain.
    if (e.symbol[0] == 'f') {
      for (const char* word : {"BandPass", "BandStop", "pass edge", "stop edge"})
        EXPECT_NE(text.find(word), std::string::npos) << e.symbol << ": " << text;
    }
  }
  for (LilvNode* node : {logarithmic, unitPredicate, groupPredicate, symbolPredicate, commentPredicate})
    lilv_node_free(node);

  // The same facts once more as lv2info prints them, which also covers ports that the table above
  // does not list.
  const ToolResult r = RunProgram({VL_LV2INFO, VIRELANCE_LV2_URI}, Lv2Path());
  ASSERT_EQ(r.status, 0) << r.output;
  size_t logarithmicPorts = 0;
  for (size_t at = r.output.find("port-props#logarithmic"); at != std::string::npos;
       at = r.output.find("port-props#logarithmic", at + 1))
    ++logarithmicPorts;
  // Five is the four edges and apass. Another logarithmic port would have to be added to this
  // count and to the table above.
  EXPECT_EQ(logarithmicPorts, 5u) << r.output;
  EXPECT_NE(r.output.find("Group:       " VIRELANCE_LV2_URI "#edges"), std::string::npos) << r.output;
}

// A host that only changes the family and the response type gets a design
// from the other defaults, at every rate that puts f4 (8000 Hz) below the
// Nyquist frequency; the stereo plugin too, at 48 kHz.
TEST(Bundle, EveryFamilyAndTypeDesignsFromThePortDefaults) {
  // The lowest rate, 22050 Hz, has its Nyquist frequency at 11025 Hz, still above f4; at 16000 Hz
  // it would be 8000 Hz, right on f4. Six runs with four types and four families make 96 designs.
  const std::pair<const char*, double> runs[] = {
      {VIRELANCE_LV2_URI, 22050.0}, {VIRELANCE_LV2_URI, 44100.0},  {VIRELANCE_LV2_URI, 48000.0},
      {VIRELANCE_LV2_URI, 96000.0}, {VIRELANCE_LV2_URI, 192000.0}, {VIRELANCE_LV2_STEREO_URI, 48000.0}};
  for (const auto& [uri, rate] : runs) {
    for (const ResponseTypeEntry& type : kAllTypes) {
      for (const FamilyEntry& family : kAllFamilies) {
        // A new host for each combination, so that no design or control value is carried over from
        // the one before.
        PluginHost host({rate, 512, WorkerMode::Synchronous, uri});
        ASSERT_TRUE(host.Ok());
        host.Set("type", static_cast<float>(type.portValue));
        host.Set("family", static_cast<float>(family.portValue));
        host.Deactivate();
        host.Activate();  // designs the controls as they stand
        const std::vector<float> in(64, 0.0f);
        std::vector<float> left(64), right(64);
        // Both inputs may read the same silence, but the outputs need a buffer each. The mono
        // plugin uses the first pointer of each array.
        const float* ins[] = {in.data(), in.data()};
        float* outs[] = {left.data(), right.data()};
        // Turning one side into a std::string compares the texts; two plain pointers would be
        // compared as addresses.
        const size_t channels = uri == std::string(VIRELANCE_LV2_URI) ? 1 : 2;
        host.Run({ins, channels}, {outs, channels}, 64);
        // Read after the run, because a plugin writes its output ports in run().
        EXPECT_EQ(host.Get("status"), 0.0f)
            << uri << ": " << family.displayName << " " << type.displayName << " at " << rate;
        // An order above 0 shows that there is a filter behind the good status.
        EXPECT_GT(host.Get("order"), 0.0f)
            << uri << ": " << family.displayName << " " << type.displayName << " at " << rate;
      }
    }
  }
}

}  // namespace

namespace {

// Both plugins have the UI's two atom ports after every audio port: a
// control input and a notify output of the size the plugin fills, both
// optional to connect (lv2apply and ecasound leave them).
TEST(Bundle, BothPluginsHaveTheUisAtomPortsAfterTheAudioPorts) {
  // The nodes are made once and shared by both plugins' checks, then freed together at the end.
  LilvNode* atomPort = Uri(LV2_ATOM__AtomPort);
  LilvNode* input = Uri(LILV_URI_INPUT_PORT);
  LilvNode* optional = Uri(LV2_CORE__connectionOptional);
  LilvNode* minimumSize = Uri("http://lv2plug.in/ns/ext/resize-port#minimumSize");
  LilvNode* object = Uri(LV2_ATOM__Object);
  for (const auto& [uri, channels] :
       {std::pair{VIRELANCE_LV2_URI, 1u}, std::pair{VIRELANCE_LV2_STEREO_URI, 2u}}) {
    const LilvPlugin* plugin = PluginHost::Plugin(uri);
    ASSERT_NE(plugin, nullptr) << uri;
    // The notify port is the last one, so its index plus one is the port count. A port added
    // behind it fails here, as does a gap before it.
    EXPECT_EQ(lilv_plugin_get_num_ports(plugin), TapNotifyPort(channels) + 1) << uri;
    const LilvPort* control = lilv_plugin_get_port_by_index(plugin, TapControlPort(channels));
    const LilvPort* notify = lilv_plugin_get_port_by_index(plugin, TapNotifyPort(channels));
    ASSERT_NE(control, nullptr) << uri;
    ASSERT_NE(notify, nullptr) << uri;
    EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, control)), kTapControlSymbol);
    EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, notify)), kTapNotifySymbol);
    for (const LilvPort* port : {control, notify}) {
      EXPECT_TRUE(lilv_port_is_a(plugin, port, atomPort)) << uri;
      EXPECT_TRUE(lilv_port_has_property(plugin, port, optional)) << uri;
      // Both directions carry atom objects, and a host can learn this from the description before
      // it connects them.
      EXPECT_TRUE(lilv_port_supports_event(plugin, port, object)) << uri;
    }
    EXPECT_TRUE(lilv_port_is_a(plugin, control, input)) << uri;
    // The notify port is an output, tested by its not being an input.
    EXPECT_FALSE(lilv_port_is_a(plugin, notify, input)) << uri;
    LilvNodes* sizes = lilv_port_get_value(plugin, notify, minimumSize);
    // Exactly one size has to be given: with none there would be no first node to read below, and
    // with two it would be open which one a host takes.
    ASSERT_EQ(lilv_nodes_size(sizes), 1u) << uri;
    // A host may size the notify buffer by this number, so it has to follow kTapNotifyBytes
    // whenever that constant changes.
    EXPECT_EQ(lilv_node_as_int(lilv_nodes_get_first(sizes)), static_cast<int>(kTapNotifyBytes)) << uri;
    lilv_nodes_free(sizes);
  }
  for (LilvNode* node : {atomPort, input, optional, minimumSize, object}) lilv_node_free(node);
}

}  // namespace
