/*
 * Finds the poles, zeros and gain of a cascade by factoring each section's taps. Zero taps at
 * either end are stripped first, the rest goes to a root finder that picks a closed form or an
 * iteration by degree, and every root is then polished. The work is done in long double and
 * narrowed to double only at the end.
 */
#include "response/SectionRoots.h"

#include <algorithm>
#include <cmath>

namespace {

using Wide = std::complex<long double>;

// Takes the highest power first, the reverse of the tap order used for polynomials in z^-1.
Wide Evaluate(const std::vector<long double>& c, Wide z) {
  Wide p{0.0L, 0.0L};
  for (long double v : c) p = p * z + v;
  return p;
}

Wide EvaluateDerivative(const std::vector<long double>& c, Wide z) {
  Wide p{0.0L, 0.0L};
  // Needs at least one coefficient. For 1, -3, 2 it evaluates 2z - 3.
  const size_t n = c.size() - 1;
  for (size_t i = 0; i < n; ++i) p = p * z + c[i] * static_cast<long double>(n - i);
  return p;
}

// Durand-Kerner on the monic polynomial c (c[0] = 1): every estimate moves at
// once, so no deflation error accumulates. Starts on a circle of the Cauchy
// bound's radius at angles that are not symmetric about the real axis.
std::vector<Wide> DurandKerner(const std::vector<long double>& c) {
  const size_t n = c.size() - 1;
  long double radius = 0.0L;
  for (size_t i = 1; i <= n; ++i) radius = std::max(radius, std::pow(std::fabs(c[i]), 1.0L / i));
  // Keeps the starting points apart when all lower coefficients are 0 or tiny.
  radius = std::max(radius, 1e-3L);
  std::vector<Wide> z(n);
  const Wide seed{0.4L, 0.9L};
  Wide power{1.0L, 0.0L};
  for (size_t i = 0; i < n; ++i) {
    // The seed's modulus is about 0.985 and its angle about 66 degrees, so its powers give each
    // estimate an angle of its own.
    power *= seed;
    z[i] = power * radius;
  }
  for (int iteration = 0; iteration < 2000; ++iteration) {
    long double largestStep = 0.0L;
    for (size_t i = 0; i < n; ++i) {
      Wide denominator{1.0L, 0.0L};
      for (size_t j = 0; j < n; ++j)
        if (j != i) denominator *= z[i] - z[j];
      // Two estimates that coincide would otherwise divide by zero.
      if (denominator == Wide{0.0L, 0.0L}) denominator = Wide{1e-30L, 0.0L};
      const Wide step = Evaluate(c, z[i]) / denominator;
      // Updated in place, so later estimates in the same sweep already use the new value.
      z[i] -= step;
      largestStep = std::max(largestStep, std::abs(step) / std::max(1.0L, std::abs(z[i])));
    }
    // The step is relative for roots outside the unit circle and absolute inside it. Repeated
    // roots converge slowly, hence the cap on the sweeps.
    if (largestStep < 1e-19L) break;
  }
  return z;
}

// A few Newton steps, kept only while they reduce |P|.
Wide Polish(const std::vector<long double>& c, Wide z) {
  for (int i = 0; i < 8; ++i) {
    const Wide p = Evaluate(c, z);
    const Wide d = EvaluateDerivative(c, z);
    if (d == Wide{0.0L, 0.0L}) break;
    const Wide next = z - p / d;
    // Negated so that a NaN also ends the loop and the last good z is kept.
    if (!(std::abs(Evaluate(c, next)) < std::abs(p))) break;
    z = next;
  }
  return z;
}

struct Factored {
  std::vector<std::complex<double>> roots;  // non-zero and zero roots of the polynomial
  int originRoots = 0;                      // roots at z = 0 (trailing zero taps)
  double lead = 0.0;                        // first non-zero coefficient
};

// The roots in z of c0 + c1 z^-1 + ... + c4 z^-4 written as c0 z^4 + ... + c4.
Factored FactorTaps(const std::array<double, 5>& taps) {
  Factored f;
  size_t first = 0;
  while (first < 5 && taps[first] == 0.0) ++first;
  // All taps zero: lead stays 0 and there are no roots.
  if (first == 5) return f;
  size_t last = 4;
  while (taps[last] == 0.0) --last;
  f.lead = taps[first];
  // For taps 0, 1, 0.5, 0, 0 the lead is 1, two roots lie at the origin and z + 0.5 gives the root
  // -0.5.
  f.originRoots = static_cast<int>(4 - last);
  f.roots = PolynomialRoots(std::vector<double>(taps.begin() + static_cast<std::ptrdiff_t>(first),
                                                taps.begin() + static_cast<std::ptrdiff_t>(last) + 1));
  return f;
}

}  // namespace

std::vector<std::complex<double>> PolynomialRoots(const std::vector<double>& coefficients) {
  size_t first = 0;
  while (first < coefficients.size() && coefficients[first] == 0.0) ++first;
  // An empty, all-zero or constant polynomial has no roots to return.
  if (coefficients.size() - first < 2) return {};
  std::vector<long double> c;
  for (size_t i = first; i < coefficients.size(); ++i)
    c.push_back(static_cast<long double>(coefficients[i]) / coefficients[first]);
  for (long double v : c)
    if (!std::isfinite(v)) return {};
  std::vector<Wide> roots;
  const size_t n = c.size() - 1;
  if (n == 1) {
    roots = {Wide{-c[1], 0.0L}};
  } else if (n == 2) {
    // The quadratic formula in its cancellation-free form.
    const Wide disc = std::sqrt(Wide{c[1] * c[1] - 4.0L * c[2], 0.0L});
    // The sign is chosen so that c[1] and the root of the discriminant add up rather than cancel.
    // For z^2 - 3z + 2, q = -0.5 * (-3 - 1) = 2 and the other root is 2 / 2 = 1. q is 0 only when
    // both roots are 0.
    const Wide q = -0.5L * (Wide{c[1], 0.0L} + (c[1] >= 0 ? disc : -disc));
    roots = {q, q == Wide{0.0L, 0.0L} ? Wide{0.0L, 0.0L} : Wide{c[2], 0.0L} / q};
  } else {
    roots = DurandKerner(c);
  }
  std::vector<std::complex<double>> out;
  for (const Wide& r : roots) {
    const Wide p = Polish(c, r);
    out.emplace_back(static_cast<double>(p.real()), static_cast<double>(p.imag()));
  }
  return out;
}

CascadeRoots RootsOfCascade(const std::vector<TapSection>& sections) {
  CascadeRoots result;
  for (const auto& s : sections) {
    const Factored zeros = FactorTaps(s.b);
    const Factored poles = FactorTaps(s.a);
    // A section whose a taps are all 0 makes the gain 0 instead of dividing by zero.
    result.gain *= poles.lead != 0.0 ? zeros.lead / poles.lead : 0.0;
    result.zeros.insert(result.zeros.end(), zeros.roots.begin(), zeros.roots.end());
    result.poles.insert(result.poles.end(), poles.roots.begin(), poles.roots.end());
    // With b = 1, 2, 1, 0, 0 and a = 1, 0.5, 0, 0, 0 there are 2 and 3 roots at the origin; two
    // cancel and one pole at 0 remains. Common roots elsewhere stay in both lists.
    const int shared = std::min(zeros.originRoots, poles.originRoots);
    result.zeros.insert(result.zeros.end(), static_cast<size_t>(zeros.originRoots - shared), {0.0, 0.0});
    result.poles.insert(result.poles.end(), static_cast<size_t>(poles.originRoots - shared), {0.0, 0.0});
  }
  return result;
}
