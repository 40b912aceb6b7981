// Cost of one design as the dialog triggers it, without the orchestration:
// the routine with its stability judgement, then the section states made
// from its coefficients.
#include <benchmark/benchmark.h>

#include "bench/BenchDesigns.h"
#include "core/SectionStates.h"
#include "design/Cascade.h"
#include "design/FilterSpec.h"
#include "design/Routing.h"

namespace {

void RunDesign(benchmark::State& state, FilterSpec spec) {
  Cascade cascade;
  for (auto _ : state) {
    RunDesignRoutine(cascade, spec, spec.responseType, spec.family);
    const BiquadStates states = SectionStatesOf(cascade);
    benchmark::DoNotOptimize(states.TapRow(BiquadStates::kB0));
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
