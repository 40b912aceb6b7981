// lv2apply (one sample per run(), designs from the controls it sets before
// activation) against tarvex-host process (blocks of 1024, designs from its
// options), the mono plugin on a mono file and the stereo plugin on a stereo
// one: the same float file and the same specification give the same bits,
// because the recursion does not depend on block boundaries and both round
// the module's doubles to the nearest float.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "LilvHost.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Interleaved frames of `channels` samples each.
void WriteFloatWav(const fs::path& path, const std::vector<float>& samples, int rate, int channels) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(samples.size()) / channels;
  ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

std::vector<float> ReadFloatWav(const fs::path& path, int channels) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<float> samples;
  if (info.channels == channels) {
    samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(channels));
    sf_readf_float(file, samples.data(), info.frames);
  }
  sf_close(file);
  return samples;
}

struct OfflineCase {
  const char* name;
  int rate;
  const char* lv2Controls;  // lv2apply -c options
  const char* hostOptions;  // the same specification for tarvex-host
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

// A case on a mono file with the mono plugin, or on a stereo file with the
// stereo plugin (tarvex-host runs one instance per channel of the file).
using OfflineParam = std::tuple<OfflineCase, int>;

std::string CaseName(const testing::TestParamInfo<OfflineParam>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 2 ? "_stereo" : "_mono");
}

class OfflineTest : public testing::TestWithParam<OfflineParam> {
 protected:
  ScratchFolder dir_{"vl-lv2-offline"};
};

TEST_P(OfflineTest, Lv2applyGivesTheBitsOfTarvexHostProcess) {
#ifdef VL_SANITIZED
  GTEST_SKIP() << "lv2apply cannot load a plugin built with the sanitizers";
#endif
  const auto& [c, channels] = GetParam();
  const char* uri = channels == 2 ? VIRELANCE_LV2_STEREO_URI : VIRELANCE_LV2_URI;
  // Channels of different noise, interleaved, so a crossed or shared
  // channel shows.
  const size_t frames = static_cast<size_t>(c.rate) / 2;
  std::vector<float> input(frames * static_cast<size_t>(channels));
  for (int ch = 0; ch < channels; ++ch) {
    const std::vector<float> noise = Noise(frames, 0.5f, 11 + static_cast<uint32_t>(ch));
    for (size_t i = 0; i < frames; ++i)
      input[i * static_cast<size_t>(channels) + static_cast<size_t>(ch)] = noise[i];
  }
  WriteFloatWav(dir_ / "in.wav", input, c.rate, channels);

  // Both tools run in the scratch folder; the plugin must leave nothing
  // there but its output (tarvex-host then adds its response dump).
  ProgramOptions inside = Lv2Path();
  inside.dir = dir_;
  const ToolResult viaPlugin = RunProgram(
      Argv(fs::path(VL_LV2APPLY), "-i in.wav -o lv2.wav", c.lv2Controls, std::vector<std::string>{uri}),
      inside);
  ASSERT_EQ(viaPlugin.status, 0) << viaPlugin.output;
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 2u) << "the plugin wrote a file of its own";
  const ToolResult viaHost =
      RunProgram(Argv(fs::path(VL_HOST_PATH), "process in.wav host.wav", c.hostOptions), {.dir = dir_});
  ASSERT_EQ(viaHost.status, 0) << viaHost.output;

  const std::vector<float> plugin = ReadFloatWav(dir_ / "lv2.wav", channels);
  const std::vector<float> host = ReadFloatWav(dir_ / "host.wav", channels);
  ASSERT_EQ(plugin.size(), input.size());
  ASSERT_EQ(host.size(), input.size());
  size_t differing = 0, first = plugin.size();
  for (size_t i = 0; i < plugin.size(); ++i) {
    if (std::memcmp(&plugin[i], &host[i], sizeof(float)) != 0) {
      ++differing;
      first = std::min(first, i);
    }
  }
  EXPECT_EQ(differing, 0u) << "first at frame " << first / static_cast<size_t>(channels) << ", channel "
                           << first % static_cast<size_t>(channels);
  EXPECT_NE(plugin, input);  // it did filter
  EXPECT_NE(std::count(plugin.begin(), plugin.end(), 0.0f), static_cast<long>(plugin.size()));
}

const OfflineCase kOfflineCases[] = {
    {"defaults", 48000, "", ""},
    {"elliptic_bandpass", 48000,
     "-c family 3 -c type 2 -c f1 800 -c f2 1000 -c f3 3000 -c f4 3500 -c apass 0.5 -c astop 60",
     "--family elliptic --type bandpass --f1 800 --f2 1000 --f3 3000 --f4 3500 --apass 0.5 --astop 60"},
    {"cheby2_highpass_44k", 44100, "-c family 2 -c type 1 -c f1 300 -c f2 500 -c astop 40",
     "--family cheby2 --type highpass --f1 300 --f2 500 --astop 40"},
    {"cheby1_bandstop_96k", 96000,
     "-c family 1 -c type 3 -c f1 2000 -c f2 2500 -c f3 5000 -c f4 4000 -c apass 0.25 -c astop 50",
     "--family cheby1 --type bandstop --f1 2000 --f2 2500 --f3 5000 --f4 4000 --apass 0.25 --astop 50"},
    // Astop below Apass: the module refuses it and the default filter runs.
    {"refused_keeps_defaults", 48000, "-c astop 0.5", ""},
};

INSTANTIATE_TEST_SUITE_P(Specifications, OfflineTest,
                         testing::Combine(testing::ValuesIn(kOfflineCases), testing::Values(1, 2)), CaseName);

}  // namespace
