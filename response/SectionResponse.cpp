/*
 * Evaluates a cascade at one angle straight from its taps, without any work arrays. Both entry
 * points turn omega into w = e^{-j omega} once and then run over the sections, multiplying
 * quotients for the response and adding delays for the group delay.
 */
#include "response/SectionResponse.h"

#include <cmath>

namespace {

using Complex = std::complex<double>;

// P(w) = c0 + c1 w + ... + c4 w^4 by Horner's rule, c4 first.
Complex Polynomial(const std::array<double, 5>& c, Complex w) {
  Complex p{0.0, 0.0};
  for (int m = 4; m >= 0; --m) p = p * w + c[static_cast<size_t>(m)];
  return p;
}

// w P'(w) = c1 w + 2 c2 w^2 + ... + 4 c4 w^4.
Complex WeightedDerivative(const std::array<double, 5>& c, Complex w) {
  Complex p{0.0, 0.0};
  // Stops at m = 1 because the last factor w is applied on return.
  for (int m = 4; m >= 1; --m) p = p * w + static_cast<double>(m) * c[static_cast<size_t>(m)];
  return p * w;
}

double PolynomialDelay(const std::array<double, 5>& c, Complex w) {
  const Complex p = Polynomial(c, w);
  if (p == Complex{0.0, 0.0}) return 0.0;
  // For taps 1, 1 at omega = 0, w P' = 1 and P = 2, a delay of half a sample.
  return (WeightedDerivative(c, w) / p).real();
}

Complex UnitPoint(double omega) { return {std::cos(omega), -std::sin(omega)}; }

}  // namespace

std::complex<double> CascadeResponseAt(const std::vector<TapSection>& sections, double omega) {
  const Complex w = UnitPoint(omega);
  Complex h{1.0, 0.0};
  for (const auto& s : sections) h *= Polynomial(s.b, w) / Polynomial(s.a, w);
  return h;
}

double CascadeGroupDelayAt(const std::vector<TapSection>& sections, double omega) {
  const Complex w = UnitPoint(omega);
  double delay = 0.0;
  for (const auto& s : sections) delay += PolynomialDelay(s.b, w) - PolynomialDelay(s.a, w);
  return delay;
}
