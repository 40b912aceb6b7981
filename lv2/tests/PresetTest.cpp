// The factory presets: listed by lv2info for both plugins, loaded through
// lilv as a host loads them, designing at the usual rates, and each doing
// what its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "LilvHost.h"
#include "ToolRun.h"

namespace {

// One probe of a filter: both limits are inclusive. A maximum of 0.01 dB asks for no audible boost
// yet leaves room for rounding, and a minimum of -200 dB in a stop band still rejects an output of
// pure zeros, which ToneGainDb reports as about -594 dB.
struct Tone {
  double frequency;
  double minimumDb, maximumDb;  // the gain of a steady tone at that frequency
};

struct FactoryPreset {
  const char* uri;
  const char* label;
  std::vector<Tone> tones;
  double lowestRate;  // below it the preset's edges do not fit
};

// The number of rows is compared with the number of presets lilv relates to each plugin, so a
// preset added to the bundle needs a row here. The anti-alias row starts at 48000 because its
// 23000 Hz tone lies above 22050 Hz, half of 44100.
const FactoryPreset kPresets[] = {
    {"urn:virelance:preset:rumble",
     "Rumble high-pass (30 Hz)",
     {{5, -200, -30}, {100, -1, 0.01}, {1000, -0.01, 0.01}},
     44100},
    {"urn:virelance:preset:telephone",
     "Telephone band-pass (300-3400 Hz)",
     {{100, -200, -40}, {400, -0.5, 0.01}, {1000, -0.5, 0.01}, {3000, -0.5, 0.01}, {6000, -200, -40}},
     44100},
    {"urn:virelance:preset:hum50",
     "Mains hum band-stop (50 Hz)",
     {{30, -0.5, 0.01}, {50, -200, -40}, {100, -0.5, 0.01}, {1000, -0.5, 0.01}},
     44100},
    {"urn:virelance:preset:hum60",
     "Mains hum band-stop (60 Hz)",
     {{40, -0.5, 0.01}, {60, -200, -40}, {120, -0.5, 0.01}, {1000, -0.5, 0.01}},
     44100},
    {"urn:virelance:preset:antialias",
     "Steep anti-alias low-pass (20 kHz)",
     {{1000, -0.1, 0.01}, {15000, -0.1, 0.01}, {23000, -200, -90}},
     48000},
};

const char* const kPlugins[] = {VIRELANCE_LV2_URI, VIRELANCE_LV2_STEREO_URI};

TEST(FactoryPresets, Lv2infoListsThemForBothPlugins) {
  for (const char* plugin : kPlugins) {
    const ToolResult r = RunProgram({VL_LV2INFO, plugin}, Lv2Path());
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t presets = r.output.find("Presets:");
    ASSERT_NE(presets, std::string::npos) << r.output;
    // Only the text between the two headings is searched, so a label printed elsewhere does not
    // count. Without a "Port 0:" the length is huge and substr stops at the end of the output.
    const std::string list = r.output.substr(presets, r.output.find("Port 0:") - presets);
    for (const auto& p : kPresets) EXPECT_NE(list.find(p.label), std::string::npos) << plugin << ": " << list;
  }
}

TEST(FactoryPresets, EachAppliesToBothPluginsAndSetsTheDesignControls) {
  LilvNode* presetClass = lilv_new_uri(PluginHost::World(), "http://lv2plug.in/ns/ext/presets#Preset");
  for (const char* plugin : kPlugins) {
    LilvNodes* related = lilv_plugin_get_related(PluginHost::Plugin(plugin), presetClass);
    EXPECT_EQ(lilv_nodes_size(related), std::size(kPresets)) << plugin;
    lilv_nodes_free(related);
  }
  lilv_node_free(presetClass);
  for (const auto& p : kPresets) {
    LilvState* state = LoadWorldPreset(p.uri);
    ASSERT_NE(state, nullptr) << p.uri;
    EXPECT_STREQ(lilv_state_get_label(state), p.label);
    const PresetValues preset = PortValues(state);
    lilv_state_free(state);
    std::vector<std::string> symbols;
    for (const auto& [symbol, value] : preset.values) symbols.push_back(symbol);
    // The expected symbols are in alphabetical order, the order in which the values are iterated.
    // "enabled" is not among them, so applying a factory preset leaves the bypass as it was.
    EXPECT_EQ(symbols, (std::vector<std::string>{"apass", "astop", "f1", "f2", "f3", "f4", "family", "type"}))
        << p.uri;
    // Floats, which every host takes for a control port.
    for (const std::string& type : preset.types)
      EXPECT_EQ(type, "http://lv2plug.in/ns/ext/atom#Float") << p.uri;
  }
}

// Gain in dB of a steady tone: its amplitude in the output's second second
// (after the filter has settled), measured by correlation with the tone over
// that whole number of cycles.
double ToneGainDb(PluginHost& host, double frequency, double rate) {
  constexpr double kAmplitude = 0.5;
  const auto second = static_cast<size_t>(rate);
  const std::vector<float> out = host.Process(Sine(2 * second, frequency, rate, kAmplitude), {1024});
  double re = 0.0, im = 0.0;
  // The test frequencies are whole numbers of hertz, so one second holds whole cycles and the
  // products' double-frequency parts cancel.
  for (size_t i = second; i < 2 * second; ++i) {
    const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
    re += out[i] * std::cos(phase);
    im += out[i] * std::sin(phase);
  }
  // A tone of amplitude A sums to A * N / 2 over N samples, hence the factor 2 / N; hypot makes
  // the result independent of the filter's phase shift. At 48000 Hz an unchanged tone of 0.5 gives
  // 12000, then 0.5, then 0 dB.
  const double amplitude = 2.0 * std::hypot(re, im) / static_cast<double>(second);
  // The floor keeps log10 away from zero when the output is silent.
  return 20.0 * std::log10(std::max(amplitude, 1e-30) / kAmplitude);
}

TEST(FactoryPresets, EachDesignsAndFiltersAsItsNameSays) {
  for (const auto& p : kPresets) {
    LilvState* state = LoadWorldPreset(p.uri);
    ASSERT_NE(state, nullptr) << p.uri;
    const PresetValues preset = PortValues(state);
    lilv_state_free(state);
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
      if (rate < p.lowestRate) continue;
      PluginHost host({rate, 1024, WorkerMode::Synchronous});
      ASSERT_TRUE(host.Ok());
      for (const auto& [symbol, value] : preset.values) host.Set(symbol, value);
      // Activating again designs from the controls just set, so the tones meet the preset's filter
      // from the first sample, not a crossfade from the default one.
      host.Deactivate();
      host.Activate();
      for (const Tone& tone : p.tones) {
        const double gain = ToneGainDb(host, tone.frequency, rate);
        EXPECT_GE(gain, tone.minimumDb) << p.label << " at " << tone.frequency << " Hz, rate " << rate;
        EXPECT_LE(gain, tone.maximumDb) << p.label << " at " << tone.frequency << " Hz, rate " << rate;
      }
      // A refused design would leave another filter running with a nonzero status.
      EXPECT_EQ(host.Get("status"), 0.0f) << p.label << " at " << rate;
    }
  }
}

}  // namespace
