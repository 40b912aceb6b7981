// Cost of the fourth-order cascade kernel per sample (the direct-form states
// of the designed sections, the benchmarks' baseline; the second-order
// kernel the audio path runs is timed by biquad_bench): the fast wavefront
// kernel on each instruction-set path against the plain section-by-section
// reference with its per-section
// copy (input copied in, cascade, result copied out for the reference; one
// call for the fast kernel), under flushed denormals.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/Noise.h"
#include "bench/PerSample.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "bench/fourth_order/FourthOrderKernel.h"
#include "dsp/DenormalGuard.h"
#include "dsp/VectorOps.h"

namespace {

// Sections that resemble a designed Butterworth low-pass: two pole pairs of
// radius 0.9 to 0.99 at low angles, four zeros at z = -1, a0 not 1.
void FillButterworthLike(FourthOrderStates& states, int32_t sections) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  states.Prepare(sections);
  for (int32_t s = 0; s < sections; ++s) {
    double taps[10];
    const double a0 = 1.0 + unit(rng);
    const double r1 = 0.9 + 0.09 * unit(rng), w1 = 0.05 + 0.2 * unit(rng);
    const double r2 = 0.9 + 0.09 * unit(rng), w2 = 0.05 + 0.2 * unit(rng);
    const double p[3] = {1.0, -2.0 * r1 * std::cos(w1), r1 * r1};
    const double q[3] = {1.0, -2.0 * r2 * std::cos(w2), r2 * r2};
    double a[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[i + j] += p[i] * q[j];
    const double binomial[5] = {1, 4, 6, 4, 1};
    const double gain = (a[0] + a[1] + a[2] + a[3] + a[4]) / 16.0;  // unit gain at DC
    for (int m = 0; m < 5; ++m) {
      taps[m] = a0 * gain * binomial[m];
      taps[5 + m] = a0 * a[m];
    }
    states.Create(s, taps);
  }
}

void BM_ProcessReference(benchmark::State& state) {
  const auto sections = static_cast<int32_t>(state.range(0));
  const auto n = static_cast<int32_t>(state.range(1));
  FourthOrderStates states;
  FillButterworthLike(states, sections);
  const std::vector<double> input = Noise(n);
  std::vector<double> workIn(input.size()), workOut(input.size()), output(input.size());
  const ScopedDenormalsOff guard;
  for (auto _ : state) {
    CopyDoubles(input.data(), workIn.data(), n);
    RunCascadeReference(states, workIn.data(), workOut.data(), n);
    CopyDoubles(workOut.data(), output.data(), n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  SetPerSample(state, n);
}

void BM_ProcessFast(benchmark::State& state, KernelPath path) {
  if (!KernelPathSupported(path)) {
    state.SkipWithError("path not supported on this CPU");
    return;
  }
  const auto sections = static_cast<int32_t>(state.range(0));
  const auto n = static_cast<int32_t>(state.range(1));
  FourthOrderStates states;
  FillButterworthLike(states, sections);
  const std::vector<double> input = Noise(n);
  std::vector<double> output(input.size());
  const ScopedDenormalsOff guard;
  for (auto _ : state) {
    RunCascadeWith(path, states, input.data(), output.data(), n);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  SetPerSample(state, n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"sections", "block"});
  for (const int64_t sections : {8, 21})
    for (const int64_t block : {64, 256, 1024, 4096}) b->Args({sections, block});
}

BENCHMARK(BM_ProcessReference)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ProcessFast, best, BestKernelPath())->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ProcessFast, portable, KernelPath::Portable)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ProcessFast, avx, KernelPath::Avx)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ProcessFast, avx2, KernelPath::Avx2)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ProcessFast, avx512, KernelPath::Avx512)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
