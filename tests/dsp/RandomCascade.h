#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "dsp/DenormalGuard.h"

// What the kernel tests share: random signals, bit-for-bit comparisons of
// outputs and of the states of two tables, and a decaying tail.
namespace testcascade {

// Uniform noise in [-1, 1] with a few exact zeros and negative zeros mixed in.
inline std::vector<double> RandomSignal(size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> x(n);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t kind = rng() % 64;
    x[i] = kind == 0 ? 0.0 : kind == 1 ? -0.0 : value(rng);
  }
  return x;
}

inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The delay lines of two tables of states, bit for bit.
template <class States>
bool SameDelayLines(const States& a, const States& b) {
  if (a.Count() != b.Count()) return false;
  for (int32_t s = 0; s < a.Count(); ++s) {
    const auto da = a.DelayLine(s);
    const auto db = b.DelayLine(s);
    if (std::memcmp(da.data(), db.data(), sizeof(double) * da.size()) != 0) return false;
  }
  return true;
}

// Runs an impulse and then `blocks` - 1 silent blocks of 1024 samples in
// place through `run(block, n)` under flushed denormals; reports whether any
// output or delay value of `states` was subnormal and leaves the last block
// in `last`.
template <class States, class Run>
bool TailTurnsSubnormal(const States& states, Run run, int blocks, std::vector<double>& last) {
  const ScopedDenormalsOff guard;
  const int32_t n = 1024;
  std::vector<double> block(n);
  bool sawSubnormal = false;
  for (int b = 0; b < blocks; ++b) {
    std::fill(block.begin(), block.end(), 0.0);
    if (b == 0) block[0] = 1.0;
    run(block.data(), n);
    for (const double v : block) sawSubnormal |= std::fpclassify(v) == FP_SUBNORMAL;
    for (int32_t s = 0; s < states.Count(); ++s)
      for (const double d : states.DelayLine(s)) sawSubnormal |= std::fpclassify(d) == FP_SUBNORMAL;
  }
  last = block;
  return sawSubnormal;
}

}  // namespace testcascade
