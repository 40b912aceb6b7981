// Cost of the second-order cascade the audio path runs, per sample:
//  - the default design (DefaultLowPass of BenchDesigns.h, eight sections)
//    as the fast biquad kernel runs it, against the plain
//    fourth-order recursion of the same design with its per-section copy
//    (BM_DefaultDesign*);
//  - the fast kernel as the audio path calls it (the path chosen by block
//    length) against the plain biquad recursion, block lengths 1 to 4096
//    (BM_BiquadFast, BM_BiquadReference), and the two timed in turn in the
//    same iterations (BM_BiquadFastOverReference: fast_over_reference, at
//    most 1 wherever the kernel is never slower);
//  - the machine's arithmetic limit: a section step is 5 multiplications and
//    4 additions, so S sections cost at least 9 S / peak seconds per sample,
//    with peak the rate of independent vector multiplications and additions
//    (no fused multiply-add: the kernel runs without contraction) on the
//    machine's widest registers (BM_ArithmeticPeak/widest:1; widest:0 for
//    the 4-wide registers). The fast kernel's
//    benchmarks report `x_limit` (and `x_limit_4wide`): their time over that
//    limit, with the peaks measured right after their own iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <random>
#include <vector>

#include "bench/BenchDesigns.h"
#include "bench/Noise.h"
#include "bench/PerSample.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "core/SectionStates.h"
#include "design/Routing.h"
#include "dsp/BiquadFilter.h"
#include "dsp/BiquadKernel.h"
#include "dsp/DenormalGuard.h"
#include "dsp/VectorOps.h"

namespace {

constexpr double kOpsPerSectionStep = 9.0;  // 5 products, 4 sums

typedef double V8 __attribute__((vector_size(64)));
typedef double V4 __attribute__((vector_size(32)));
constexpr int kChains = 16;  // independent chains: enough to cover the latency on two ports

// Runs `rounds` rounds of kChains independent multiply-then-add chains and
// returns the number of double operations done.
template <class V>
[[gnu::always_inline]] inline double PeakLoop(int64_t rounds, double m, double a) {
  V acc[kChains], mv, av;
  for (int j = 0; j < kChains; ++j)
    for (size_t l = 0; l < sizeof(V) / sizeof(double); ++l) acc[j][l] = 1.0 + 0.001 * j + l;
  for (size_t l = 0; l < sizeof(V) / sizeof(double); ++l) {
    mv[l] = m;
    av[l] = a;
  }
  for (int64_t r = 0; r < rounds; ++r) {
#pragma GCC unroll 16
    for (int j = 0; j < kChains; ++j) acc[j] = acc[j] * mv + av;
  }
  double sink = 0;
  for (int j = 0; j < kChains; ++j) sink += acc[j][0];
  benchmark::DoNotOptimize(sink);
  return static_cast<double>(rounds) * kChains * 2.0 * static_cast<double>(sizeof(V) / sizeof(double));
}

__attribute__((target("avx512f"))) double PeakAvx512(int64_t rounds, double m, double a) {
  return PeakLoop<V8>(rounds, m, a);
}
__attribute__((target("avx2"))) double PeakAvx2(int64_t rounds, double m, double a) {
  return PeakLoop<V4>(rounds, m, a);
}

// Double operations done by `rounds` rounds on 8-wide registers (the
// machine's widest, when it has them) or on 4-wide ones.
double PeakRun(int64_t rounds, bool widest) {
  volatile double m = 0.999999, a = 1e-7;
  return widest && KernelPathSupported(KernelPath::Avx512) ? PeakAvx512(rounds, m, a)
                                                           : PeakAvx2(rounds, m, a);
}

// Seconds of this thread's processor time (the benchmarks report processor
// time too, so a busy machine shifts neither side of the ratio).
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double MeasuredPeak(bool widest, int repeats = 7, int64_t rounds = 2000000) {
  double best = 0;
  for (int i = 0; i < repeats; ++i) {
    const double start = ThreadSeconds();
    const double ops = PeakRun(rounds, widest);
    best = std::max(best, ops / (ThreadSeconds() - start));
  }
  return best;
}

// The machine's arithmetic peak (widest registers), and the peak of the
// 4-wide registers; measured once per run.
double Peak() {
  static const double peak = MeasuredPeak(true);
  return peak;
}
double PathPeak() {
  static const double peak = MeasuredPeak(false);
  return peak;
}

void BM_ArithmeticPeak(benchmark::State& state) {
  const bool widest = state.range(0) != 0;
  double ops = 0;
  for (auto _ : state) ops += PeakRun(100000, widest);
  state.counters["ops_per_second"] = benchmark::Counter(ops, benchmark::Counter::kIsRate);
  state.counters["peak_at_start"] = widest ? Peak() : PathPeak();
}

// The default design, whose fourth-order states and second-order states
// are made from it.
struct DefaultDesign {
  Cascade cascade;
  DefaultDesign() {
    FilterSpec spec = DefaultLowPass();
    RunDesignRoutine(cascade, spec, spec.responseType, spec.family);
  }
};

// x_limit: seconds per iteration over the machine limit's seconds per
// iteration (printed with a seconds suffix, the ratio itself);
// x_limit_4wide: the same against the 4-wide registers' peak. The peaks are
// measured right after the benchmark's own iterations, so both sides of the
// ratio see the same clock (a long run of wide vector code lowers it).
void ReportLimit(benchmark::State& state, int32_t sections, int32_t n) {
  const auto ratio = [&](double peak) {
    return benchmark::Counter(kOpsPerSectionStep * sections * n / peak,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  };
  state.counters["x_limit"] = ratio(MeasuredPeak(true, 3, 500000));
  state.counters["x_limit_4wide"] = ratio(MeasuredPeak(false, 3, 500000));
}

// Times `run(in, out, n)` over one block of noise under flushed denormals.
// With `throughProcess`, as Process runs a cascade: the input copied into a
// work buffer, the cascade from it into a second one, the result copied out.
template <bool throughProcess, class Run>
void TimeBlocks(benchmark::State& state, int32_t n, Run run) {
  const std::vector<double> input = Noise(n);
  std::vector<double> workIn(input.size()), workOut(input.size()), output(input.size());
  const ScopedDenormalsOff guard;
  for (auto _ : state) {
    if constexpr (throughProcess) {
      CopyDoubles(input.data(), workIn.data(), n);
      run(workIn.data(), workOut.data(), n);
      CopyDoubles(workOut.data(), output.data(), n);
    } else {
      run(input.data(), output.data(), n);
    }
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  SetPerSample(state, n);
}

// The plain fourth-order recursion, every section with its copy back.
void BM_DefaultDesignFourthOrderReference(benchmark::State& state) {
  DefaultDesign design;
  FourthOrderStates states = FourthOrderStatesOf(design.cascade.sections);
  TimeBlocks<true>(state, static_cast<int32_t>(state.range(0)),
                   [&](double* in, double* out, int32_t n) { RunCascadeReference(states, in, out, n); });
}

// The second-order sections through the kernel the audio path calls.
void BM_DefaultDesignBiquadFast(benchmark::State& state) {
  DefaultDesign design;
  BiquadStates states = SectionStatesOf(design.cascade);
  const auto n = static_cast<int32_t>(state.range(0));
  TimeBlocks<true>(state, n,
                   [&](double* in, double* out, int32_t k) { RunBiquadCascade(states, in, out, k); });
  ReportLimit(state, states.Count(), n);
}

// Sections like a designed low-pass: poles of radius 0.9 to 0.999 at low
// angles, zeros at z = -1.
void FillLowPassLike(BiquadStates& states, int32_t sections) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  states.Prepare(sections);
  for (int32_t s = 0; s < sections; ++s) {
    const double r = 0.9 + 0.099 * unit(rng), w = 0.05 + 0.3 * unit(rng);
    const double a1 = -2.0 * r * std::cos(w), a2 = r * r, g = (1.0 + a1 + a2) / 4.0;
    const double taps[BiquadStates::kTaps] = {g, 2.0 * g, g, a1, a2};
    states.Create(s, taps);
  }
}

void BM_BiquadReference(benchmark::State& state) {
  BiquadStates states;
  FillLowPassLike(states, static_cast<int32_t>(state.range(0)));
  TimeBlocks<false>(
      state, static_cast<int32_t>(state.range(1)),
      [&](const double* in, double* out, int32_t n) { RunBiquadCascadeReference(states, in, out, n); });
}

void BM_BiquadFast(benchmark::State& state) {
  BiquadStates states;
  FillLowPassLike(states, static_cast<int32_t>(state.range(0)));
  const auto n = static_cast<int32_t>(state.range(1));
  TimeBlocks<false>(state, n,
                    [&](const double* in, double* out, int32_t k) { RunBiquadCascade(states, in, out, k); });
  ReportLimit(state, states.Count(), n);
}

// The fast kernel and the plain recursion on two copies of the same
// sections and the same block, timed in turn within every iteration (a
// batch of calls each, so the clock's own cost is negligible): the ratio
// `fast_over_reference` compares like with like, whatever else the machine
// does meanwhile.
void BM_BiquadFastOverReference(benchmark::State& state) {
  const auto sections = static_cast<int32_t>(state.range(0));
  const auto n = static_cast<int32_t>(state.range(1));
  BiquadStates fast, reference;
  FillLowPassLike(fast, sections);
  FillLowPassLike(reference, sections);
  const std::vector<double> input = Noise(n);
  std::vector<double> output(input.size());
  const ScopedDenormalsOff guard;
  // About 20 microseconds of the reference per batch.
  const int64_t batch = std::max<int64_t>(1, 20000 / (static_cast<int64_t>(n) * sections * 3 + 5));
  double fastSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    double start = ThreadSeconds();
    for (int64_t i = 0; i < batch; ++i) {
      RunBiquadCascade(fast, input.data(), output.data(), n);
      benchmark::DoNotOptimize(output.data());
      benchmark::ClobberMemory();
    }
    fastSeconds += ThreadSeconds() - start;
    start = ThreadSeconds();
    for (int64_t i = 0; i < batch; ++i) {
      RunBiquadCascadeReference(reference, input.data(), output.data(), n);
      benchmark::DoNotOptimize(output.data());
      benchmark::ClobberMemory();
    }
    referenceSeconds += ThreadSeconds() - start;
  }
  state.counters["fast_over_reference"] = referenceSeconds > 0 ? fastSeconds / referenceSeconds : 0.0;
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(batch);
  state.counters["fast_ns_per_block"] = calls > 0 ? 1e9 * fastSeconds / calls : 0.0;
  state.counters["reference_ns_per_block"] = calls > 0 ? 1e9 * referenceSeconds / calls : 0.0;
}

void Lengths(benchmark::internal::Benchmark* b) {
  b->ArgNames({"sections", "block"});
  for (const int64_t sections : {1, 2, 8, 21, 53})
    for (int64_t block = 1; block <= 4096; block *= 2) b->Args({sections, block});
  for (const int64_t sections : {8, 21, 53})
    for (const int64_t block : {3, 7, 12, 15, 17, 24, 1000}) b->Args({sections, block});
}

BENCHMARK(BM_ArithmeticPeak)->Arg(1)->Arg(0)->ArgName("widest");
BENCHMARK(BM_DefaultDesignFourthOrderReference)->Arg(1024)->ArgName("block");
BENCHMARK(BM_DefaultDesignBiquadFast)->Arg(1024)->ArgName("block");
BENCHMARK(BM_BiquadReference)->Apply(Lengths);
BENCHMARK(BM_BiquadFast)->Apply(Lengths);
BENCHMARK(BM_BiquadFastOverReference)->Apply(Lengths);

}  // namespace

BENCHMARK_MAIN();
