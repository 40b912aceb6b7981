#pragma once
// The rounding noise second-order sections make as they run: the rms
// difference between the audio path's recursion in double and the same
// recursion in extended precision, on white noise of unit power, over the
// second half of the run (after the start-up transient).
#include <cmath>
#include <random>
#include <vector>

#include "design/SecondOrderSections.h"

namespace probe {

inline double MeasuredNoise(const std::vector<Biquad>& biquads, int log2Samples = 16, unsigned seed = 11) {
  const int n = 1 << log2Samples;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> uniform(-std::sqrt(3.0), std::sqrt(3.0));
  std::vector<double> y(static_cast<size_t>(n));
  for (double& v : y) v = uniform(rng);
  std::vector<long double> wide(y.begin(), y.end());
  for (const Biquad& q : biquads) {
    // y = (p + b0 x) - a1 y1; p = (b1 x + b2 x1) - a2 y1, as the audio
    // path's BiquadSection::Step runs it.
    double p = 0, x1 = 0, y1 = 0;
    long double pw = 0, x1w = 0, y1w = 0;
    for (size_t i = 0; i < y.size(); ++i) {
      const double x = y[i];
      const double out = (p + q.b0 * x) - q.a1 * y1;
      p = (q.b1 * x + q.b2 * x1) - q.a2 * y1;
      x1 = x;
      y1 = out;
      y[i] = out;
      const long double xw = wide[i];
      const long double outw = (pw + q.b0 * xw) - q.a1 * y1w;
      pw = (q.b1 * xw + q.b2 * x1w) - q.a2 * y1w;
      x1w = xw;
      y1w = outw;
      wide[i] = outw;
    }
  }
  long double power = 0;
  for (size_t i = y.size() / 2; i < y.size(); ++i) power += (y[i] - wide[i]) * (y[i] - wide[i]);
  return static_cast<double>(std::sqrt(power / static_cast<long double>(y.size() / 2)));
}

}  // namespace probe
