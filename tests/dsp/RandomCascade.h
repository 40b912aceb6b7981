#pragma once
#include <cstring>
#include <cstdint>
#include <random>
#include <vector>

// What the kernel tests share: random signals and bit-for-bit comparisons
// of outputs and of the states of two tables.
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

}  // namespace testcascade
