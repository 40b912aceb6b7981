#pragma once
#include <cmath>
#include <cstdint>
#include <random>

#include "bench/fourth_order/FourthOrderStates.h"
#include "dsp/RandomCascade.h"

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

inline void FillRandomCascade(FourthOrderStates& states, int32_t sections, uint64_t seed,
                              double maxPoleRadius = 0.98) {
  std::mt19937_64 rng(seed);
  states.Prepare(sections);
  for (int32_t s = 0; s < sections; ++s) {
    double taps[10];
    RandomSectionTaps(rng, maxPoleRadius, taps);
    states.Create(s, taps);
  }
}

}  // namespace testcascade
