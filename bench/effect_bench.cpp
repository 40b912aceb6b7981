// The effect as a host drives it: Process through the operation table on
// the default design (15th order, 8 sections) and on a 40th-order design
// (21 sections), against the plain fourth-order recursion of the design's
// own sections (section by section plus a copy per section) in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/core/FakeHost.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "dsp/DenormalGuard.h"

namespace {

struct Fixture {
  FakeHost host;
  FakeHost::Effect effect;
  std::vector<double> input, impulse, output;

  Fixture(int32_t block, int32_t order) {
    host.block = block;
    effect = host.Load();
    // Lowering f2 narrows the transition band and so raises the order, at the price of a full
    // redesign per step. The search ends at the first order not below the requested one, or when
    // f2 reaches 1001, so the result can miss the exact order; a request below the loaded order
    // changes nothing.
    if (order != effect->spec.order) {
      // Bring the stop edge closer until the Butterworth order is reached.
      for (double f2 = 2000.0; f2 > 1001.0 && effect->spec.order < order; f2 -= 0.25) {
        effect->spec.f2 = f2;
        effect->DesignFilter(effect->spec.responseType, effect->spec.family);
      }
    }
    effect->operations->start(effect->AsEffect());
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    input.resize(static_cast<size_t>(block));
    for (double& x : input) x = noise(random);
    impulse.assign(static_cast<size_t>(block), 0.0);
    output.assign(static_cast<size_t>(block), 0.0);
  }
};

void BM_Process(benchmark::State& state) {
  const auto block = static_cast<int32_t>(state.range(0));
  Fixture f(block, static_cast<int32_t>(state.range(1)));
  // The descriptors point straight into the fixture's vectors, which must not be resized while the
  // loop runs.
  PinDescriptor in{f.input.data(), 2, 1, block, block}, ir{f.impulse.data(), 2, 0, block, block},
      out{f.output.data(), 2, 0, block, block};
  PinDescriptor* inputs[1] = {&in};
  // The result is taken from the second output slot; the first is passed as null.
  PinDescriptor* outputs[2] = {nullptr, &out};
  for (auto _ : state) {
    f.effect->operations->process(f.effect->AsEffect(), inputs, outputs, nullptr);
    benchmark::DoNotOptimize(f.output.data());
  }
  state.counters["sections"] = f.effect->sectionStates.Count();
  // The inverted rate is in seconds: 1000 iterations of 1024 samples in 10.24 ms give 1e8 samples
  // per second, inverted 1e-8, printed as 10n.
  state.counters["ns/sample"] = benchmark::Counter(static_cast<double>(state.iterations()) * block,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  (void)ir;
}

void BM_ProcessReference(benchmark::State& state) {
  const auto block = static_cast<int32_t>(state.range(0));
  Fixture f(block, static_cast<int32_t>(state.range(1)));
  std::vector<double> workIn(static_cast<size_t>(block)), workOut(static_cast<size_t>(block));
  FourthOrderStates states = FourthOrderStatesOf(f.effect->cascade.sections);
  // Set once outside the loop, so switching the mode is not part of the per-block time.
  const ScopedDenormalsOff denormalsOff;
  for (auto _ : state) {
    // The cascade overwrites workIn with section outputs, so the input has to be copied afresh
    // each iteration.
    std::copy(f.input.begin(), f.input.end(), workIn.begin());
    RunCascadeReference(states, workIn.data(), workOut.data(), block);
    std::copy(workOut.begin(), workOut.end(), f.output.begin());
    benchmark::DoNotOptimize(f.output.data());
  }
  // Counts fourth-order sections, so it is not comparable with the second-order count BM_Process
  // reports.
  state.counters["sections"] = states.Count();
  state.counters["ns/sample"] = benchmark::Counter(static_cast<double>(state.iterations()) * block,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Argument order matters: the benchmarks read range(0) as the block and range(1) as the order.
void Blocks(benchmark::internal::Benchmark* b) {
  for (int order : {15, 40})
    for (int block : {64, 256, 1024, 4096}) b->Args({block, order});
}

BENCHMARK(BM_Process)->Apply(Blocks);
BENCHMARK(BM_ProcessReference)->Apply(Blocks);

}  // namespace

BENCHMARK_MAIN();
