// What one redesign costs at 513 bins (host block 1024), for the default
// design and the elliptic band-pass of the demo, three ways in one run:
//   BM_DesignFilterShown   DesignFilter with the dialog shown: the plot draws
//                          its curve (over the cached panel) and repaints;
//   BM_DesignFilterHidden  DesignFilter with the dialog never shown, as in a
//                          standby instance: the plot keeps its drawing owed;
//   BM_DesignStages        the design stages alone, without any window: the
//                          routine, the states, the response, the impulse
//                          response, both publications and the plot's
//                          transform and scaling into points.
// Compare Shown and Hidden against BM_DesignStages of the same design.
#include <benchmark/benchmark.h>

#include "../tests/core/FakeHost.h"
#include "bench/BenchDesigns.h"
#include "design/Routing.h"
#include "platform/Platform.h"
#include "response/EvaluateResponse.h"
#include "response/ImpulseResponse.h"
#include "response/PlotScale.h"

namespace {

enum Design { kDefault = 0, kEllipticBandPass = 1 };

// An instance at 48000 Hz with 513 bins, set to the design.
FakeHost::Effect Load(FakeHost& host, int64_t design) {
  host.block = 1024;
  FakeHost::Effect effect = host.Load();
  if (design == kEllipticBandPass) {
    effect->spec = EllipticBandPass();
    effect->DesignFilter(effect->spec.responseType, effect->spec.family);
  }
  return effect;
}

void Redesign(benchmark::State& state, bool shown) {
  FakeHost host;
  const auto effect = Load(host, state.range(0));
  if (shown) ShowWindow(effect->propDialog.GetSafeHwnd(), SW_SHOW);
  for (auto _ : state) {
    effect->DesignFilter(effect->spec.responseType, effect->spec.family);
    benchmark::DoNotOptimize(effect->irApprox.data());
  }
  state.counters["order"] = effect->spec.order;
  state.counters["bins"] = effect->binCount;
}

void BM_DesignFilterShown(benchmark::State& state) { Redesign(state, true); }
void BM_DesignFilterHidden(benchmark::State& state) { Redesign(state, false); }

void BM_DesignStages(benchmark::State& state) {
  FakeHost host;
  const auto effect = Load(host, state.range(0));
  const int32_t width = effect->propDialog.plot->PlotWidth(), height = effect->propDialog.plot->PlotHeight();
  PlotScale scale;
  for (auto _ : state) {
    RunDesignRoutine(effect->cascade, effect->spec, effect->spec.responseType, effect->spec.family);
    effect->PublishSectionStates();
    EvaluateResponse(effect->responseBuffers, effect->cascade.sections, effect->spec.fs);
    ComputeImpulseResponse(effect->responseBuffers, effect->irApprox);
    effect->PublishResponse();
    auto db =
        MagnitudeFromImpulse(effect->irApprox.data(), static_cast<int32_t>(effect->irApprox.size()), width);
    ScaleMagnitude(scale, static_cast<int32_t>(db.size()), db.data(), width, height);
    benchmark::DoNotOptimize(scale.points.data());
  }
  state.counters["order"] = effect->spec.order;
}

void Designs(benchmark::internal::Benchmark* b) {
  b->ArgName("design")->Arg(kDefault)->Arg(kEllipticBandPass)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_DesignFilterShown)->Apply(Designs);
BENCHMARK(BM_DesignFilterHidden)->Apply(Designs);
BENCHMARK(BM_DesignStages)->Apply(Designs);

BENCHMARK_MAIN();
