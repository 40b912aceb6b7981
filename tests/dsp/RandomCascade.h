#pragma once
#include <cmath>
#include <cstring>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/SectionStates.h"

// Builders of test cascades: random stable fourth-order sections (two pole
// pairs inside radius 0.98, two zero pairs anywhere near the unit circle) with
// a random a0, so the normalisation by 1/a0 is exercised too.
namespace testcascade {

// (1 - 2 r cos(w) z^-1 + r^2 z^-2) for each pair, multiplied out, times gain.
inline void QuarticFromPairs(double r1, double w1, double r2, double w2, double gain, double out[5]) {
  const double p[3] = {1.0, -2.0 * r1 * std::cos(w1), r1 * r1};
  const double q[3] = {1.0, -2.0 * r2 * std::cos(w2), r2 * r2};
  for (int i = 0; i < 5; ++i) out[i] = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i + j] += p[i] * q[j];
  for (int i = 0; i < 5; ++i) out[i] *= gain;
}

// Ten taps b0..b4, a0..a4 of one random stable section.
inline void RandomSectionTaps(std::mt19937_64& rng, double maxPoleRadius, double taps[10]) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double pi = std::acos(-1.0);
  const double a0 = 0.5 + 1.5 * unit(rng);
  QuarticFromPairs(0.3 + (maxPoleRadius - 0.3) * unit(rng), pi * unit(rng),
                   0.3 + (maxPoleRadius - 0.3) * unit(rng), pi * unit(rng), a0, taps + 5);
  QuarticFromPairs(0.5 + 0.6 * unit(rng), pi * unit(rng), 0.5 + 0.6 * unit(rng), pi * unit(rng),
                   0.05 + unit(rng), taps);
}

inline void FillRandomCascade(SectionStates& states, int32_t sections, uint64_t seed,
                              double maxPoleRadius = 0.98) {
  std::mt19937_64 rng(seed);
  states.Prepare(sections);
  for (int32_t s = 0; s < sections; ++s) {
    double taps[10];
    RandomSectionTaps(rng, maxPoleRadius, taps);
    states.Create(s, taps);
  }
}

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
