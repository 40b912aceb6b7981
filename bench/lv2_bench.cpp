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
#include <lv2/worker/worker.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/PerSample.h"
#include "protocol/HostInterface.h"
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

// The bundle's wrapper and one of its descriptors, loaded as a host loads
// them; Instantiate gives null when the bundle is not built.
struct Wrapper {
  void* library = nullptr;
  const LV2_Descriptor* descriptor = nullptr;
  explicit Wrapper(uint32_t index) : library(Open("virelance-lv2.so")) {
    auto* descriptorOf =
        library ? reinterpret_cast<LV2_Descriptor_Function>(dlsym(library, "lv2_descriptor")) : nullptr;
    descriptor = descriptorOf ? descriptorOf(index) : nullptr;
  }
  ~Wrapper() {
    if (library != nullptr) dlclose(library);
  }
  Wrapper(const Wrapper&) = delete;
  Wrapper& operator=(const Wrapper&) = delete;
  LV2_Handle Instantiate(const LV2_Feature* const* features) const {
    return descriptor ? descriptor->instantiate(descriptor, kRate, (BundleDir() + "/").c_str(), features)
                      : nullptr;
  }
};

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
  const Wrapper wrapper(Channels - 1);
  const LV2_Descriptor* descriptor = wrapper.descriptor;
  const LV2_Feature* const features[] = {nullptr};
  LV2_Handle plugin = wrapper.Instantiate(features);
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
}

void BM_PluginRunMono(benchmark::State& state) { BM_PluginRun<1>(state); }
void BM_PluginRunStereo(benchmark::State& state) { BM_PluginRun<2>(state); }

// Automation: the mono plugin at block 256 with a worker that runs work()
// inside schedule_work() (so every design is counted in the time), its pass
// edge moved every block (BM_PluginSwept) against the same plugin with its
// controls left alone (BM_PluginStatic). The swept figure over the static one
// is what automation costs per sample.
struct InlineWorker {
  LV2_Handle plugin = nullptr;
  const LV2_Worker_Interface* worker = nullptr;
  static LV2_Worker_Status Respond(LV2_Worker_Respond_Handle handle, uint32_t size, const void* data) {
    auto* self = static_cast<InlineWorker*>(handle);
    return self->worker->work_response(self->plugin, size, data);
  }
  uint64_t designs = 0;
  static LV2_Worker_Status Schedule(LV2_Worker_Schedule_Handle handle, uint32_t size, const void* data) {
    auto* self = static_cast<InlineWorker*>(handle);
    ++self->designs;
    return self->worker->work(self->plugin, &InlineWorker::Respond, self, size, data);
  }
};

void Automated(benchmark::State& state, bool swept) {
  constexpr uint32_t kBlock = 256;
  const Wrapper wrapper(0);
  const LV2_Descriptor* descriptor = wrapper.descriptor;
  InlineWorker inlineWorker;
  LV2_Worker_Schedule schedule{&inlineWorker, &InlineWorker::Schedule};
  const LV2_Feature scheduleFeature{LV2_WORKER__schedule, &schedule};
  const LV2_Feature* const features[] = {&scheduleFeature, nullptr};
  LV2_Handle plugin = wrapper.Instantiate(features);
  if (plugin == nullptr) {
    state.SkipWithError("the plugin could not be instantiated; build virelance_lv2_bundle");
    return;
  }
  inlineWorker.plugin = plugin;
  inlineWorker.worker =
      static_cast<const LV2_Worker_Interface*>(descriptor->extension_data(LV2_WORKER__interface));
  std::array<float, 14> controls = {0, 0, 0, 0, 1000, 2000, 4000, 8000, 1, 80, 1, 0, 0, 0};
  const std::vector<float> input = Noise(kBlock);
  std::vector<float> output(kBlock);
  descriptor->connect_port(plugin, 0, const_cast<float*>(input.data()));
  descriptor->connect_port(plugin, 1, output.data());
  for (uint32_t p = 2; p < controls.size(); ++p) descriptor->connect_port(plugin, p, &controls[p]);
  descriptor->activate(plugin);
  uint32_t block = 0;
  for (auto _ : state) {
    // A slow ramp of the pass edge from 1000 Hz up to 1049 Hz and down
    // again, a new value every block: the order stays that of the static
    // filter (15, 16 near the top), so the difference is the automation's.
    if (swept) {
      const uint32_t step = block++ % 98;
      controls[4] = 1000.0f + static_cast<float>(step < 49 ? step : 98 - step);
    }
    descriptor->run(plugin, kBlock);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  SetPerSample(state, kBlock);
  state.counters["blocks_per_design"] = static_cast<double>(state.iterations()) /
                                        static_cast<double>(std::max<uint64_t>(inlineWorker.designs, 1));
  descriptor->deactivate(plugin);
  descriptor->cleanup(plugin);
}

void BM_PluginStatic(benchmark::State& state) { Automated(state, false); }
void BM_PluginSwept(benchmark::State& state) { Automated(state, true); }

// What an instance costs the process: 64 mono plugins instantiated, activated
// and run once, against the process with one; resident memory and threads
// per instance (counters), without a worker (the plugin's own thread serves
// them all).
long ProcessStatus(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return 0;
}

void BM_PluginInstances(benchmark::State& state) {
  constexpr int kInstances = 64;
  const Wrapper wrapper(0);
  const LV2_Descriptor* descriptor = wrapper.descriptor;
  if (descriptor == nullptr) {
    state.SkipWithError("the plugin could not be loaded; build virelance_lv2_bundle");
    return;
  }
  const LV2_Feature* const features[] = {nullptr};
  std::array<float, 14> controls = {0, 0, 0, 0, 1000, 2000, 4000, 8000, 1, 80, 1, 0, 0, 0};
  std::vector<float> input(1024), output(1024);
  std::vector<LV2_Handle> plugins;
  const auto add = [&] {
    LV2_Handle plugin = wrapper.Instantiate(features);
    if (plugin == nullptr) return;
    descriptor->connect_port(plugin, 0, input.data());
    descriptor->connect_port(plugin, 1, output.data());
    for (uint32_t p = 2; p < controls.size(); ++p) descriptor->connect_port(plugin, p, &controls[p]);
    descriptor->activate(plugin);
    descriptor->run(plugin, 1024);
    plugins.push_back(plugin);
  };
  double kilobytes = 0.0, threads = 0.0;
  for (auto _ : state) {
    add();
    const long residentBefore = ProcessStatus("VmRSS"), threadsBefore = ProcessStatus("Threads");
    for (int i = 0; i < kInstances; ++i) add();
    kilobytes = static_cast<double>(ProcessStatus("VmRSS") - residentBefore) / kInstances;
    threads = static_cast<double>(ProcessStatus("Threads") - threadsBefore) / kInstances;
    for (LV2_Handle plugin : plugins) descriptor->cleanup(plugin);
    plugins.clear();
  }
  state.counters["MB_per_instance"] = kilobytes / 1024.0;
  state.counters["threads_per_instance"] = threads;
}

BENCHMARK(BM_PluginInstances)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluginStatic)->MeasureProcessCPUTime();
BENCHMARK(BM_PluginSwept)->MeasureProcessCPUTime();

BENCHMARK(BM_TarvexHostProcess)->ArgName("block")->Arg(1)->Arg(64)->Arg(1024);
BENCHMARK(BM_PluginRunMono)->ArgName("block")->Arg(1)->Arg(64)->Arg(1024);
BENCHMARK(BM_PluginRunStereo)->ArgName("block")->Arg(1)->Arg(64)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
