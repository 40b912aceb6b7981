// The plugin UI's costs: drawing one frame of the response view (the
// default design with both spectra and the meters, at 100 % and 200 %),
// against clearing the same picture as the baseline; and the plugin's
// run() with a UI open (the block and its peaks copied to the notify port)
// against the same run() with no UI open, in one program so the ratio comes
// from one run.
//   ui_bench [--png=PATH]   also writes the 100 % frame to PATH
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lv2/PortTable.h"
#include "lv2/TapProtocol.h"
#include "lv2/ui/ResponseView.h"
#include "lv2/ui/SpectrumAnalyser.h"

namespace {

constexpr double kRate = 48000.0;
constexpr int kWidth = 600, kHeight = 268;

// The seed fixes the sequence, so each run of the program measures the same samples, spread evenly
// over -0.5 to 0.5.
std::vector<float> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> value(-0.5f, 0.5f);
  std::vector<float> x(n);
  for (float& v : x) v = value(rng);
  return x;
}

// A view with live spectra of noise in and a low-passed noise out.
struct LiveView {
  LiveView() {
    const auto in = Noise(input.Size(), 3);
    std::vector<float> out(in.size());
    float y = 0.0f;
    // One-pole low-pass: y moves a tenth of the way to each new sample. From y = 0, two inputs of
    // 0.5 give 0.05 and then 0.095.
    for (size_t i = 0; i < in.size(); ++i) out[i] = y += 0.1f * (in[i] - y);
    input.Push(in.data(), in.size());
    output.Push(out.data(), out.size());
    input.Update();
    output.Update();
    view.SetRate(kRate);
    // Each spectrum goes in as the address of the analyser's levels plus the rate divided by its
    // size in samples. The analysers are declared before the view, so they are destroyed after it.
    view.SetSpectra({&input.Levels(), kRate / static_cast<double>(input.Size())},
                    {&output.Levels(), kRate / static_cast<double>(output.Size())});
    view.AddPeaks(0.5f, 0.2f);
  }
  SpectrumAnalyser input, output;
  ResponseView view;
};

void BM_ClearFrame(benchmark::State& state) {
  // The argument is a percentage: 200 gives a factor of 2.0 and a picture of 1200 by 536.
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  const int w = static_cast<int>(kWidth * scale), h = static_cast<int>(kHeight * scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  for (auto _ : state) {
    // The context is created and destroyed inside the timed loop, as in BM_DrawFrame, so the two
    // results differ by the drawing alone. The flush completes any drawing still pending on the
    // surface.
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}

void BM_DrawFrame(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  const int w = static_cast<int>(kWidth * scale), h = static_cast<int>(kHeight * scale);
  LiveView live;
  // The view gets the same factor that sized the surface; the two must agree for the frame to fill
  // the picture.
  live.view.SetScale(scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    live.view.Draw(cr, w, h);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}

// A new spectrum of each signal, as every frame with audio running computes.
void BM_SpectraUpdate(benchmark::State& state) {
  LiveView live;
  // 256 samples are about 5.3 ms of audio at 48000 Hz. Both analysers take the same block, and
  // nothing is drawn, so only Push and Update are timed.
  const auto block = Noise(256, 5);
  for (auto _ : state) {
    live.input.Push(block.data(), block.size());
    live.output.Push(block.data(), block.size());
    live.input.Update();
    live.output.Update();
  }
}

// Finds the bundle relative to the executable, not the working directory: /b/bench/ui_bench gives
// /b/lv2/virelance.lv2. If the link cannot be read, self is empty and the result is the relative
// path ../lv2/virelance.lv2. There is no trailing slash.
std::string BundleDir() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "../lv2/virelance.lv2").lexically_normal().string();
}

// Gives each distinct URI a stable number for the plugin's lifetime. The map feature holds a
// pointer to this object, so it must outlive the plugin.
struct Uris {
  std::map<std::string, LV2_URID> ids;
  LV2_URID Map(const char* uri) {
    const auto found = ids.find(uri);
    if (found != ids.end()) return found->second;
    // Numbers start at 1 because LV2 reserves URID 0 for a failed mapping. The size is read before
    // the insertion, so the first URI gets 1 and the second 2.
    const auto id = static_cast<LV2_URID>(ids.size() + 1);
    ids.emplace(uri, id);
    return id;
  }
};

// The mono plugin's run() on blocks of noise, with a UI open (1) or not (0).
void BM_PluginRunWithUi(benchmark::State& state) {
  const bool open = state.range(1) != 0;
  const auto block = static_cast<uint32_t>(state.range(0));
  // A failure at any step leaves a null that the following steps pass on, so the single check of
  // plugin below covers a missing library, symbol, descriptor or instance.
  void* wrapper = dlopen((BundleDir() + "/virelance-lv2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* descriptorOf =
      wrapper ? reinterpret_cast<LV2_Descriptor_Function>(dlsym(wrapper, "lv2_descriptor")) : nullptr;
  const LV2_Descriptor* descriptor = descriptorOf ? descriptorOf(0) : nullptr;
  Uris uris;
  LV2_URID_Map map{&uris,
                   [](LV2_URID_Map_Handle h, const char* uri) { return static_cast<Uris*>(h)->Map(uri); }};
  const LV2_Feature mapFeature{LV2_URID__map, &map};
  const LV2_Feature* const features[] = {&mapFeature, nullptr};
  LV2_Handle plugin = descriptor
                          ? descriptor->instantiate(descriptor, kRate, (BundleDir() + "/").c_str(), features)
                          : nullptr;
  if (plugin == nullptr) {
    state.SkipWithError("the plugin could not be instantiated; build virelance_lv2_bundle");
    return;
  }
  // The index is the port number. Entries 0 and 1 are placeholders that are never connected, since
  // the loop below starts at port 2.
  std::array<float, 13> controls = {0, 0, 0, 0, 1000, 2000, 4000, 8000, 1, 80, 1, 0, 0};
  const std::vector<float> input = Noise(block, 7);
  std::vector<float> output(block);
  descriptor->connect_port(plugin, Port::AudioIn, const_cast<float*>(input.data()));
  descriptor->connect_port(plugin, Port::AudioOut, output.data());
  for (uint32_t p = 2; p < controls.size(); ++p) descriptor->connect_port(plugin, p, &controls[p]);
  // The control sequence: the UI's "open" once, then empty.
  alignas(8) std::array<uint8_t, 256> control{};
  alignas(8) std::vector<uint8_t> notify(kTapNotifyBytes);
  auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(control.data());
  // Writes a sequence without events: an atom's size leaves out its own header, so the size is
  // just the 8-byte sequence body.
  const auto emptyControl = [&] {
    sequence->atom = {sizeof(LV2_Atom_Sequence_Body), map.map(&uris, LV2_ATOM__Sequence)};
    sequence->body = {0, 0};
  };
  emptyControl();
  if (open) {
    // The event starts right after the 16-byte sequence header, and the object's atom header is
    // the event's body header, so those 8 bytes are counted once. The size becomes 8 + 16 + 8 =
    // 32; the 24-byte event is already a multiple of 8 and needs no padding.
    auto* event = reinterpret_cast<LV2_Atom_Event*>(sequence + 1);
    event->time.frames = 0;
    auto* object = reinterpret_cast<LV2_Atom_Object*>(&event->body);
    object->atom = {sizeof(LV2_Atom_Object_Body), map.map(&uris, LV2_ATOM__Object)};
    object->body = {0, map.map(&uris, kTapOn)};
    sequence->atom.size += sizeof(LV2_Atom_Event) + sizeof(LV2_Atom_Object_Body);
  }
  auto* out = reinterpret_cast<LV2_Atom_Sequence*>(notify.data());
  descriptor->connect_port(plugin, TapControlPort(1), control.data());
  descriptor->connect_port(plugin, TapNotifyPort(1), notify.data());
  descriptor->activate(plugin);
  for (auto _ : state) {
    // The host gives the notify buffer's capacity before every run().
    out->atom = {kTapNotifyBytes - static_cast<uint32_t>(sizeof(LV2_Atom)), map.map(&uris, LV2_ATOM__Chunk)};
    descriptor->run(plugin, block);
    // Removes the "open" message after the first run so that it is not sent again. It also runs
    // with no UI open, which keeps the timed work outside the plugin equal in both cases.
    emptyControl();
    benchmark::DoNotOptimize(output.data());
    benchmark::DoNotOptimize(notify.data());
    benchmark::ClobberMemory();
  }
  if (open && out->atom.size <= sizeof(LV2_Atom_Sequence_Body))
    state.SkipWithError("no block reached the notify port");
  // Samples divided by time, then inverted, gives seconds per sample: 64000 samples in 64
  // microseconds come out as 1e-9, which the console prints with an "n" suffix.
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(block) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  descriptor->deactivate(plugin);
  descriptor->cleanup(plugin);
  // The library is closed last, because the descriptor and the functions called through it live
  // inside it.
  dlclose(wrapper);
}

BENCHMARK(BM_ClearFrame)->ArgName("scale")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrame)->ArgName("scale")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpectraUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PluginRunWithUi)
    ->ArgNames({"block", "ui"})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({1024, 0})
    ->Args({1024, 1});

}  // namespace

int main(int argc, char** argv) {
  // Handles --png before the benchmark library parses the arguments; the benchmarks still run
  // afterwards.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--png=", 6) == 0) {
      LiveView live;
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
      cairo_t* cr = cairo_create(surface);
      live.view.Draw(cr, kWidth, kHeight);
      cairo_destroy(cr);
      cairo_surface_write_to_png(surface, argv[i] + 6);
      cairo_surface_destroy(surface);
      // The last argument fills the gap and i steps back so that it is examined too. With "--png=a
      // --x", argc drops from 3 to 2 and index 1 now holds "--x".
      argv[i] = argv[--argc];
      --i;
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
