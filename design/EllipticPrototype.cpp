#include "design/EllipticPrototype.h"

#include <cmath>
#include <cstddef>

#include "design/DesignMath.h"

namespace {

// (-1)^m q^e through the general power function, as the series are defined.
double SignedPower(double q, int m, double e) { return std::pow(-1.0, m) * std::pow(q, e); }

// The real pole: the series cut at five terms (numerator) and four terms
// (denominator).
double RealPole(double q, double lambda) {
  double numerator = 0.0;
  for (int m = 0; m <= 4; ++m)
    numerator += SignedPower(q, m, m * (m + 1.0)) * std::sinh((2.0 * m + 1.0) * lambda);
  double denominator = 0.5;
  for (int m = 1; m <= 4; ++m) denominator += SignedPower(q, m, 1.0 * m * m) * std::cosh(2.0 * m * lambda);
  return std::pow(q, 0.25) * numerator / denominator;
}

// Zero frequency Omega_i: the series cut at six terms (numerator) and five
// terms (denominator).
double ZeroFrequency(double q, double mu, int32_t n) {
  // The arguments are evaluated left to right as written: (2m + 1) pi mu / N.
  const double order = static_cast<double>(n);
  double numerator = 0.0;
  for (int m = 0; m <= 5; ++m)
    numerator += SignedPower(q, m, m * (m + 1.0)) * std::sin((2.0 * m + 1.0) * kPi * mu / order);
  double denominator = 0.0;
  for (int m = 1; m <= 5; ++m)
    denominator += SignedPower(q, m, 1.0 * m * m) * std::cos(2.0 * m * kPi * mu / order);
  return 2.0 * std::pow(q, 0.25) * numerator / (1.0 + 2.0 * denominator);
}

}  // namespace

EllipticPrototype ComputeEllipticPrototype(double k, double q, int32_t n, int32_t lastSection, double apass) {
  EllipticPrototype p;
  const double nd = static_cast<double>(n);
  const double passGain = std::pow(10.0, apass / 20.0);
  const double lambda = std::log((passGain + 1.0) / (passGain - 1.0)) / (2.0 * nd);
  const double sigma0 = RealPole(q, lambda);
  const double w = std::sqrt((1.0 + k * sigma0 * sigma0) * (1.0 + sigma0 * sigma0 / k));
  p.sigma0 = sigma0;
  const size_t size = static_cast<size_t>(lastSection < 0 ? 0 : lastSection) + 1;
  p.a0.assign(size, 0.0);
  p.b1.assign(size, 0.0);
  p.b0.assign(size, 0.0);
  const bool odd = n % 2 != 0;
  for (int32_t i = 1; i <= lastSection; ++i) {
    const double mu = odd ? static_cast<double>(i) : static_cast<double>(i) - 0.5;
    const double omega = ZeroFrequency(q, mu, n);
    const double v = std::sqrt((1.0 - k * omega * omega) * (1.0 - omega * omega / k));
    const double a0 = 1.0 / (omega * omega);
    const double denominator = 1.0 + sigma0 * sigma0 * omega * omega;
    const double b1 = 2.0 * sigma0 * v / denominator;
    const double b0 = ((sigma0 * v) * (sigma0 * v) + (w * omega) * (w * omega)) / (denominator * denominator);
    const auto at = static_cast<size_t>(i);
    p.a0[at] = a0;
    p.b1[at] = b1;
    p.b0[at] = b0;
    p.gainProduct *= b0 / a0;
  }
  return p;
}
