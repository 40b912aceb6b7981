#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

// Reports the cost of one iteration over n samples as nanoseconds per sample
// (the inverted per-sample rate), next to the items-per-second figure.
inline void SetPerSample(benchmark::State& state, int32_t n) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_sample"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
