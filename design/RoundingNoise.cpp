#include "design/RoundingNoise.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>

namespace {

constexpr double kPi = 3.141592653589793;
// 2^-53, the largest relative error of one rounding to double.
constexpr double kUnitRoundoff = 1.1102230246251565e-16;
// Roundings per sample and section: the five products and four sums of the
// recursion.
constexpr double kRoundingsPerSection = 9.0;
// Points of the response grid from 0 to fs/2 (bin centres).
constexpr int kGridPoints = 4096;
// The lowest level the rule ever demands, relative to the pass band.
constexpr double kQuietestLevelDb = 100.0;

using Complex = std::complex<double>;

}  // namespace

double EstimatedRoundingNoise(const std::vector<Biquad>& biquads) {
  const size_t count = biquads.size();
  if (count == 0) return 0.0;
  // Mean powers over the grid: P_k of sections 0..k and E_k of 1/A_k times
  // sections k+1..end; and the peak gain of the whole cascade.
  std::vector<double> prefixPower(count, 0.0), errorPower(count, 0.0);
  std::vector<double> gain(count), feedback(count), suffix(count + 1);
  double passPeak = 0.0;
  for (int i = 0; i < kGridPoints; ++i) {
    const Complex w = std::polar(1.0, -kPi * (i + 0.5) / kGridPoints);
    for (size_t k = 0; k < count; ++k) {
      const Biquad& q = biquads[k];
      feedback[k] = 1.0 / std::max(std::abs(1.0 + w * (q.a1 + w * q.a2)), 1e-300);
      gain[k] = std::abs(q.b0 + w * (q.b1 + w * q.b2)) * feedback[k];
    }
    suffix[count] = 1.0;
    for (size_t k = count; k-- > 0;) suffix[k] = suffix[k + 1] * gain[k];
    double prefix = 1.0;
    for (size_t k = 0; k < count; ++k) {
      prefix *= gain[k];
      prefixPower[k] += prefix * prefix;
      const double e = feedback[k] * suffix[k + 1];
      errorPower[k] += e * e;
    }
    passPeak = std::max(passPeak, suffix[0]);
  }
  double sum = 0.0;
  for (size_t k = 0; k < count; ++k) sum += (prefixPower[k] / kGridPoints) * (errorPower[k] / kGridPoints);
  const double noise = kUnitRoundoff * std::sqrt(kRoundingsPerSection * sum / 3.0);
  return passPeak > 0.0 ? noise / passPeak : noise;
}

double AllowedRoundingNoise(double astop) {
  return std::pow(10.0, -std::min(astop, kQuietestLevelDb) / 20.0);
}

bool IsQuietEnough(const std::vector<Biquad>& biquads, double astop) {
  const double noise = EstimatedRoundingNoise(biquads);
  return std::isfinite(noise) && noise <= AllowedRoundingNoise(astop);
}
