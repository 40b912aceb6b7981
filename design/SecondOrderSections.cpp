#include "design/SecondOrderSections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>

#include "design/Cascade.h"

namespace {

// 64-bit mantissas: eleven bits more than double, enough that the factors
// of even the lowest bands are exact after rounding to double.
using Wide = long double;
using Complex = std::complex<Wide>;

// 1 + c1 w + c2 w^2 in w = z^-1, with one of its z-roots (the one in the
// upper half plane) to pair zeros with poles.
struct Factor {
  Wide c1 = 0, c2 = 0;
  Complex root{0, 0};
};

Factor FromConjugates(Complex z) { return {-2 * z.real(), std::norm(z), z.imag() >= 0 ? z : std::conj(z)}; }

// Two roots of one real quadratic (both real, or each other's conjugate).
Factor FromPair(Complex z1, Complex z2) {
  return {-(z1 + z2).real(), (z1 * z2).real(), z1.imag() >= z2.imag() ? z1 : z2};
}

Complex Evaluate(const Factor& f, Complex w) { return Wide(1) + w * (f.c1 + w * f.c2); }

// The two z whose transformation s(z) equals the analog root s:
//   band-pass  s = (z^2 - 2 alpha z + 1) / (z^2 - 1): (1 - s) z^2 - 2 alpha z + (1 + s) = 0
//   band-stop  s = (z^2 - 1) / (z^2 - 2 alpha z + 1): (s - 1) z^2 - 2 alpha s z + (s + 1) = 0
// 1 - alpha^2 is formed as (1 - alpha)(1 + alpha), which keeps its digits
// when the band lies close to 0 Hz or fs/2. The larger root comes from the
// sum without cancellation, the other from the product of the roots.
std::array<Complex, 2> MapRoot(Complex s, Wide alpha, bool bandStop) {
  const Wide complement = (1 - alpha) * (1 + alpha);
  if (!bandStop) {
    const Complex r = std::sqrt(s * s - complement);
    const Complex big = alpha * r.real() >= 0 ? alpha + r : alpha - r;
    return {big / (Wide(1) - s), (Wide(1) + s) / big};
  }
  const Complex r = std::sqrt(Wide(1) - s * s * complement);
  const Complex as = alpha * s;
  const Complex big = (std::conj(as) * r).real() >= 0 ? as + r : as - r;
  return {big / (s - Wide(1)), (s + Wide(1)) / big};
}

// The two digital factors of the analog quadratic c2 s^2 + c1 s + c0
// (c2 != 0): a conjugate pair of analog roots gives one conjugate pair of z
// per factor; two real analog roots give one factor each.
std::array<Factor, 2> DigitalFactors(Wide c2, Wide c1, Wide c0, Wide alpha, bool bandStop) {
  const Wide disc = c1 * c1 - 4 * c2 * c0;
  if (disc < 0) {
    const Complex s(-c1 / (2 * c2), std::sqrt(-disc) / (2 * std::fabs(c2)));
    const auto z = MapRoot(s, alpha, bandStop);
    return {FromConjugates(z[0]), FromConjugates(z[1])};
  }
  const Wide big = -(c1 + (c1 >= 0 ? std::sqrt(disc) : -std::sqrt(disc))) / 2;
  const Wide s1 = big / c2, s2 = big != 0 ? c0 / big : 0;
  const auto z1 = MapRoot(s1, alpha, bandStop), z2 = MapRoot(s2, alpha, bandStop);
  return {FromPair(z1[0], z1[1]), FromPair(z2[0], z2[1])};
}

Biquad Round(const Factor& numerator, const Factor& denominator, Wide gain) {
  return {static_cast<double>(gain), static_cast<double>(gain * numerator.c1),
          static_cast<double>(gain * numerator.c2), static_cast<double>(denominator.c1),
          static_cast<double>(denominator.c2)};
}

// Pairs the zero factors with the pole factors: the poles nearest the unit
// circle take the zeros nearest to them, which keeps each biquad's gain
// moderate and its rounding noise low.
void PairZeros(const std::array<Factor, 2>& poles, std::array<Factor, 2>& zeros) {
  const auto circleDistance = [](const Factor& f) { return std::fabs(1 - std::abs(f.root)); };
  const int sharp = circleDistance(poles[0]) <= circleDistance(poles[1]) ? 0 : 1;
  const Complex p = poles[static_cast<size_t>(sharp)].root;
  const int nearest = std::abs(zeros[0].root - p) <= std::abs(zeros[1].root - p) ? 0 : 1;
  if (nearest != sharp) std::swap(zeros[0], zeros[1]);
}

// Splits a recorded fourth-order band section into two biquads. False when
// the record cannot describe it (no second-order denominator, or a zero
// gain reference).
bool SplitRecordedSection(const AnalogQuadratic& f, Wide alpha, bool bandStop, std::vector<Biquad>& out) {
  if (!(f.d2 != 0 && f.d0 != 0 && std::isfinite(f.d1))) return false;
  std::array<Factor, 2> poles = DigitalFactors(f.d2, f.d1, f.d0, alpha, bandStop);
  std::array<Factor, 2> zeros;
  if (f.n2 != 0) {
    zeros = DigitalFactors(f.n2, 0, f.n0, alpha, bandStop);
    PairZeros(poles, zeros);
  } else if (bandStop) {
    // Zeros at the band centre: 1 - 2 alpha w + w^2 in each biquad.
    const Complex centre(alpha, std::sqrt((1 - alpha) * (1 + alpha)));
    zeros = {Factor{-2 * alpha, 1, centre}, Factor{-2 * alpha, 1, centre}};
  } else {
    // Zeros at z = 1 and z = -1: 1 - w^2 in each biquad.
    zeros = {Factor{0, -1, {1, 0}}, Factor{0, -1, {1, 0}}};
  }
  // The section equals N(s)/D(s) at s = 0: at the band centre for
  // band-pass, at z = 1 for band-stop. The second biquad gets unit gain
  // there, the first the rest.
  const Complex w = bandStop ? Complex(1, 0) : Complex(alpha, -std::sqrt((1 - alpha) * (1 + alpha)));
  const Complex h0 = Evaluate(zeros[0], w) / Evaluate(poles[0], w);
  const Complex h1 = Evaluate(zeros[1], w) / Evaluate(poles[1], w);
  const Wide target = static_cast<Wide>(f.n0) / static_cast<Wide>(f.d0);
  const Wide g1 = 1 / std::abs(h1);
  const Wide g0 = (target / (h0 * h1 * g1)).real();
  if (!std::isfinite(g0) || !std::isfinite(g1)) return false;
  out.push_back(Round(zeros[0], poles[0], g0));
  out.push_back(Round(zeros[1], poles[1], g1));
  return true;
}

// The roots in z of c[0] z^d + c[1] z^(d-1) + ... + c[d] (c[0] != 0) by the
// Durand-Kerner iteration in extended precision.
std::vector<Complex> PolynomialRoots(const Wide* c, int degree) {
  std::vector<Complex> roots(static_cast<size_t>(degree));
  const Complex seed(0.4L, 0.9L);
  for (size_t i = 0; i < roots.size(); ++i) roots[i] = std::pow(seed, static_cast<int>(i));
  for (int iteration = 0; iteration < 500; ++iteration) {
    for (size_t i = 0; i < roots.size(); ++i) {
      Complex value(1, 0);
      for (int m = 1; m <= degree; ++m) value = value * roots[i] + c[m] / c[0];
      Complex spread(1, 0);
      for (size_t j = 0; j < roots.size(); ++j)
        if (j != i) spread *= roots[i] - roots[j];
      if (spread != Complex(0, 0)) roots[i] -= value / spread;
    }
  }
  return roots;
}

// Groups up to four roots into real factors: each root of the upper half
// plane with the root nearest its conjugate, the remaining real roots two by
// two (a last single one as a first-order factor).
std::vector<Factor> GroupRoots(std::vector<Complex> roots) {
  std::vector<Factor> factors;
  std::sort(roots.begin(), roots.end(), [](Complex a, Complex b) { return a.imag() > b.imag(); });
  while (!roots.empty()) {
    const Complex z = roots.front();
    roots.erase(roots.begin());
    if (roots.empty()) {
      factors.push_back({-z.real(), 0, Complex(z.real(), 0)});
      break;
    }
    size_t partner = 0;
    for (size_t j = 1; j < roots.size(); ++j)
      if (std::abs(roots[j] - std::conj(z)) < std::abs(roots[partner] - std::conj(z))) partner = j;
    const Complex other = roots[partner];
    roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(partner));
    factors.push_back(FromPair(z, other));
  }
  return factors;
}

// Strips trailing zero coefficients (roots at z = 0, factors of 1).
int Degree(const double* c) {
  int degree = 4;
  while (degree > 0 && c[degree] == 0.0) --degree;
  return degree;
}

// A fourth-order section without a design record, factored from its own
// coefficients: b(w) = b0 prod (1 - zn_i w), a(w) = a0 prod (1 - zp_i w).
bool SplitByRoots(const double* b, const double* a, std::vector<Biquad>& out) {
  if (a[0] == 0.0 || b[0] == 0.0) return false;
  Wide bw[5], aw[5];
  for (int m = 0; m < 5; ++m) {
    bw[m] = b[m];
    aw[m] = a[m];
  }
  std::vector<Factor> poles = GroupRoots(PolynomialRoots(aw, Degree(a)));
  std::vector<Factor> zeros = GroupRoots(PolynomialRoots(bw, Degree(b)));
  while (poles.size() < 2) poles.push_back(Factor{});
  while (zeros.size() < 2) zeros.push_back(Factor{});
  std::array<Factor, 2> p{poles[0], poles[1]}, z{zeros[0], zeros[1]};
  PairZeros(p, z);
  out.push_back(Round(z[0], p[0], bw[0] / aw[0]));
  out.push_back(Round(z[1], p[1], 1));
  return true;
}

bool IsSecondOrder(const double* b, const double* a) {
  return b[3] == 0.0 && b[4] == 0.0 && a[3] == 0.0 && a[4] == 0.0;
}

// A section of order two or less with its stored coefficients, normalised
// exactly as the direct-form state normalises them (each multiplied by the
// reciprocal of a0), so its taps are bit for bit those of that state.
Biquad AsStored(const double* b, const double* a) {
  const double r = 1.0 / a[0];
  return {b[0] * r, b[1] * r, b[2] * r, a[1] * r, a[2] * r};
}

}  // namespace

std::vector<Biquad> RealiseSecondOrderSections(const Cascade& cascade) {
  std::vector<Biquad> out;
  if (!cascade.cascadeAllocated) return out;
  const SectionSet& set = cascade.sections;
  const size_t count = std::min(set.a.size(), set.b.size()) / 5;
  const size_t wanted = set.lastSection < 0 ? 0 : static_cast<size_t>(set.lastSection) + 1;
  const size_t sections = std::min(count, wanted);
  out.reserve(2 * sections);
  for (size_t s = 0; s < sections; ++s) {
    const double* b = &set.b[5 * s];
    const double* a = &set.a[5 * s];
    if (a[0] == 0.0) return {};
    if (IsSecondOrder(b, a)) {
      out.push_back(AsStored(b, a));
      continue;
    }
    const bool recorded = s < cascade.band.factors.size();
    if (recorded &&
        SplitRecordedSection(cascade.band.factors[s], cascade.band.alpha, cascade.band.bandStop, out))
      continue;
    if (!SplitByRoots(b, a, out)) return {};
  }
  return out;
}
