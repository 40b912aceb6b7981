// Cost of one design as the dialog triggers it, without the orchestration:
// the routine with its stability judgement, then the per-section filter
// states.
#include <benchmark/benchmark.h>

#include "design/Cascade.h"
#include "design/FilterSpec.h"
#include "design/Routing.h"

namespace {

FilterSpec DefaultLowPass() {
  FilterSpec spec;
  spec.fs = 48000;
  spec.responseType = ResponseCode::LowPass;
  spec.family = FamilyCode::Butterworth;
  spec.f1 = 1000;
  spec.f2 = 2000;
  spec.apass = 1;
  spec.astop = 80;
  return spec;
}

FilterSpec EllipticBandPass() {
  FilterSpec spec;
  spec.fs = 48000;
  spec.responseType = ResponseCode::BandPass;
  spec.family = FamilyCode::Elliptic;
  spec.f1 = 500;
  spec.f2 = 1000;
  spec.f3 = 2000;
  spec.f4 = 4000;
  spec.apass = 1;
  spec.astop = 60;
  return spec;
}

void RunDesign(benchmark::State& state, FilterSpec spec) {
  Cascade cascade;
  for (auto _ : state) {
    RunDesignRoutine(cascade, spec, spec.responseType, spec.family);
    RebuildSectionStates(cascade);
    benchmark::DoNotOptimize(cascade.sections.b.data());
    benchmark::ClobberMemory();
  }
  state.counters["order"] = spec.order;
  ReleaseCascade(cascade);
}

void BM_DesignButterworthLowPassDefault(benchmark::State& state) { RunDesign(state, DefaultLowPass()); }
void BM_DesignEllipticBandPass(benchmark::State& state) { RunDesign(state, EllipticBandPass()); }

}  // namespace

BENCHMARK(BM_DesignButterworthLowPassDefault);
BENCHMARK(BM_DesignEllipticBandPass);

BENCHMARK_MAIN();
