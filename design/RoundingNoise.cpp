#include "design/RoundingNoise.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// 2^-53, the largest relative error of one rounding to double.
constexpr double kUnitRoundoff = 1.1102230246251565e-16;
// Roundings per sample and section: the five products and four sums of the
// recursion.
constexpr double kRoundingsPerSection = 9.0;
// Points of the response grid from 0 to fs/2 (bin centres).
constexpr int kGridPoints = 4096;
// The lowest level the rule ever demands, relative to the pass band.
constexpr double kQuietestLevelDb = 100.0;

// |c0 + c1 w + c2 w^2|^2 on the unit circle, w = e^(-j theta), for real
// coefficients: c0^2 + c1^2 + c2^2 + 2 c1 (c0 + c2) cos(theta) + 2 c0 c2 cos(2 theta).
struct SquaredMagnitude {
  double constant, first, second;
  SquaredMagnitude(double c0, double c1, double c2)
      : constant(c0 * c0 + c1 * c1 + c2 * c2), first(2.0 * c1 * (c0 + c2)), second(2.0 * c0 * c2) {}
  double At(double cos1, double cos2) const { return constant + first * cos1 + second * cos2; }
};

}  // namespace

double EstimatedRoundingNoise(const std::vector<Biquad>& biquads) {
  const size_t count = biquads.size();
  if (count == 0) return 0.0;
  std::vector<SquaredMagnitude> numerators, denominators;
  numerators.reserve(count);
  denominators.reserve(count);
  for (const Biquad& q : biquads) {
    numerators.emplace_back(q.b0, q.b1, q.b2);
    denominators.emplace_back(1.0, q.a1, q.a2);
  }
  // Mean powers over the grid: P_k of sections 0..k and E_k of 1/A_k times
  // sections k+1..end; and the peak power gain of the whole cascade. All in
  // squared magnitudes.
  std::vector<double> prefixPower(count, 0.0), errorPower(count, 0.0);
  std::vector<double> gain(count), feedback(count), suffix(count + 1);
  double passPeak = 0.0;
  // The grid's angles (bin centres) by rotation: exact enough for an
  // estimate, and no trigonometric call per point.
  const std::complex<double> step = std::polar(1.0, kPi / kGridPoints);
  std::complex<double> point = std::polar(1.0, 0.5 * kPi / kGridPoints);
  for (int i = 0; i < kGridPoints; ++i, point *= step) {
    const double cos1 = point.real();
    const double cos2 = 2.0 * cos1 * cos1 - 1.0;
    for (size_t k = 0; k < count; ++k) {
      feedback[k] = 1.0 / std::max(denominators[k].At(cos1, cos2), 1e-300);
      gain[k] = std::max(numerators[k].At(cos1, cos2), 0.0) * feedback[k];
    }
    suffix[count] = 1.0;
    for (size_t k = count; k-- > 0;) suffix[k] = suffix[k + 1] * gain[k];
    double prefix = 1.0;
    for (size_t k = 0; k < count; ++k) {
      prefix *= gain[k];
      prefixPower[k] += prefix;
      errorPower[k] += feedback[k] * suffix[k + 1];
    }
    passPeak = std::max(passPeak, suffix[0]);
  }
  double sum = 0.0;
  for (size_t k = 0; k < count; ++k) sum += (prefixPower[k] / kGridPoints) * (errorPower[k] / kGridPoints);
  const double noise = kUnitRoundoff * std::sqrt(kRoundingsPerSection * sum / 3.0);
  return passPeak > 0.0 ? noise / std::sqrt(passPeak) : noise;
}

double AllowedRoundingNoise(double astop) {
  return std::pow(10.0, -std::min(astop, kQuietestLevelDb) / 20.0);
}

bool IsQuietEnough(const std::vector<Biquad>& biquads, double astop) {
  const double noise = EstimatedRoundingNoise(biquads);
  return std::isfinite(noise) && noise <= AllowedRoundingNoise(astop);
}
