// Cost per sample of the LV2 plugin's run() against the module driven the
// way tarvex-host process drives it (its per-block loop: the channel copied
// into the input pin, the signal pin cleared, Process with both output pins,
// the result copied back), on the same design. Both load the built module
// from the bundle (build/lv2/virelance.lv2), so the plugin's cost beyond
// the host's is the wrapper's: float/double conversion, the guards, the
// control and transition checks.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <lv2/core/lv2.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/PerSample.h"
#include "core/HostInterface.h"
#include "hostkit/HostService.h"
#include "hostkit/ModuleLibrary.h"

namespace {

constexpr double kRate = 48000.0;
constexpr int32_t kHostBlock = 1024;

std::string BundleDir() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "../lv2/virelance.lv2").lexically_normal().string();
}

void* Open(const std::string& name) {
  return dlopen((BundleDir() + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::vector<float> Noise(int32_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> value(-0.5f, 0.5f);
  std::vector<float> x(static_cast<size_t>(n));
  for (float& v : x) v = value(rng);
  return x;
}

void BM_TarvexHostProcess(benchmark::State& state) {
  const auto block = static_cast<int32_t>(state.range(0));
  const ModuleLibrary library(ModulePathIn(BundleDir()), BundleDir());
  HostService service(HostAnswers{static_cast<int32_t>(kRate), kHostBlock, 0});
  const EffectPointer effect(library.Loaded() ? service.CreateEffect(library.LoadEffect()) : nullptr,
                             EffectDestroyer{&service});
  if (effect == nullptr) {
    state.SkipWithError("the bundle's module could not be loaded; build virelance_lv2_bundle");
    return;
  }
  effect->operations->start(effect.get());
  // One channel of a float file, as libsndfile hands it over in doubles.
  const std::vector<float> file = Noise(block);
  std::vector<double> interleaved(file.begin(), file.end());
  std::vector<double> input(kHostBlock), impulse(kHostBlock), signal(kHostBlock);
  for (auto _ : state) {
    std::copy_n(interleaved.begin(), block, input.begin());
    std::fill(signal.begin(), signal.end(), 0.0);
    PinDescriptor inPin{input.data(), 2, 1, block, block};
    PinDescriptor irPin{impulse.data(), 2, 0, kHostBlock, kHostBlock};
    PinDescriptor outPin{signal.data(), 2, 0, kHostBlock, kHostBlock};
    ProcessPins(effect.get(), &inPin, &irPin, &outPin);
    std::copy_n(signal.begin(), block, interleaved.begin());
    benchmark::DoNotOptimize(interleaved.data());
    benchmark::ClobberMemory();
  }
  SetPerSample(state, block);
}

// The mono plugin (descriptor 0) or the stereo one (descriptor 1, right
// channel on ports 13 and 14); ns_per_sample counts the samples of every
// channel, so the stereo figure against the mono one is the cost of the
// second channel's share.
template <uint32_t Channels>
void BM_PluginRun(benchmark::State& state) {
  const auto block = static_cast<int32_t>(state.range(0));
  void* wrapper = Open("virelance-lv2.so");
  auto* descriptorOf =
      wrapper ? reinterpret_cast<LV2_Descriptor_Function>(dlsym(wrapper, "lv2_descriptor")) : nullptr;
  const LV2_Descriptor* descriptor = descriptorOf ? descriptorOf(Channels - 1) : nullptr;
  const LV2_Feature* const features[] = {nullptr};
  LV2_Handle plugin = descriptor
                          ? descriptor->instantiate(descriptor, kRate, (BundleDir() + "/").c_str(), features)
                          : nullptr;
  if (plugin == nullptr) {
    state.SkipWithError("the plugin could not be instantiated; build virelance_lv2_bundle");
    return;
  }
  // Port defaults: Butterworth LowPass 1000/2000 Hz, 1/80 dB, enabled.
  std::array<float, 13> controls = {0, 0, 0, 0, 1000, 2000, 4000, 8000, 1, 80, 1, 0, 0};
  const std::vector<float> input = Noise(block);
  std::array<std::vector<float>, Channels> outputs;
  const uint32_t inPorts[] = {0, 13}, outPorts[] = {1, 14};
  for (uint32_t c = 0; c < Channels; ++c) {
    outputs[c].resize(static_cast<size_t>(block));
    descriptor->connect_port(plugin, inPorts[c], const_cast<float*>(input.data()));
    descriptor->connect_port(plugin, outPorts[c], outputs[c].data());
  }
  for (uint32_t p = 2; p < controls.size(); ++p) descriptor->connect_port(plugin, p, &controls[p]);
  descriptor->activate(plugin);
  for (auto _ : state) {
    descriptor->run(plugin, static_cast<uint32_t>(block));
    for (auto& output : outputs) benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  SetPerSample(state, block * static_cast<int32_t>(Channels));
  descriptor->deactivate(plugin);
  descriptor->cleanup(plugin);
  dlclose(wrapper);
}

void BM_PluginRunMono(benchmark::State& state) { BM_PluginRun<1>(state); }
void BM_PluginRunStereo(benchmark::State& state) { BM_PluginRun<2>(state); }

BENCHMARK(BM_TarvexHostProcess)->ArgName("block")->Arg(1)->Arg(64)->Arg(1024);
BENCHMARK(BM_PluginRunMono)->ArgName("block")->Arg(1)->Arg(64)->Arg(1024);
BENCHMARK(BM_PluginRunStereo)->ArgName("block")->Arg(1)->Arg(64)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
