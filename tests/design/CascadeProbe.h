#pragma once
// Measurements of a designed cascade for the tests: its magnitude at a
// frequency, evaluated directly from the stored sections, and an
// independent check that every pole lies inside the unit circle.
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

#include "design/SectionSet.h"

namespace probe {

inline double Pi() { return std::numbers::pi; }

// Magnitude in dB of the cascade at f: the product over sections of
// (sum b_m z^-m) / (sum a_m z^-m) at z = e^(j 2 pi f / fs).
inline double MagnitudeDb(const SectionSet& set, double f, double fs) {
  const std::complex<double> zInv = std::polar(1.0, -2.0 * Pi() * f / fs);
  std::complex<double> h(1.0, 0.0);
  for (size_t base = 0; base + 5 <= set.b.size() && base + 5 <= set.a.size(); base += 5) {
    std::complex<double> num(0.0, 0.0), den(0.0, 0.0), power(1.0, 0.0);
    for (size_t m = 0; m < 5; ++m) {
      num += set.b[base + m] * power;
      den += set.a[base + m] * power;
      power *= zInv;
    }
    h *= num / den;
  }
  return 20.0 * std::log10(std::abs(h));
}

// Roots of a0 z^4 + a1 z^3 + ... + a4 (the poles of one section) by the
// Durand-Kerner iteration; trailing zero coefficients are poles at 0.
inline std::vector<std::complex<double>> SectionPoles(const double* a) {
  int degree = 4;
  while (degree > 0 && a[degree] == 0.0) --degree;
  std::vector<std::complex<double>> roots(static_cast<size_t>(degree));
  if (degree == 0) return roots;
  std::vector<std::complex<double>> c(static_cast<size_t>(degree) + 1);
  for (int i = 0; i <= degree; ++i) c[static_cast<size_t>(i)] = a[i] / a[0];
  const std::complex<double> seed(0.4, 0.9);
  for (size_t i = 0; i < roots.size(); ++i) roots[i] = std::pow(seed, static_cast<double>(i));
  for (int iteration = 0; iteration < 2000; ++iteration) {
    for (size_t i = 0; i < roots.size(); ++i) {
      std::complex<double> value(1.0, 0.0);
      for (int m = 1; m <= degree; ++m) value = value * roots[i] + c[static_cast<size_t>(m)];
      std::complex<double> spread(1.0, 0.0);
      for (size_t j = 0; j < roots.size(); ++j)
        if (j != i) spread *= roots[i] - roots[j];
      roots[i] -= value / spread;
    }
  }
  return roots;
}

// Largest pole radius over all sections of the cascade.
inline double LargestPoleRadius(const SectionSet& set) {
  double largest = 0.0;
  for (size_t base = 0; base + 5 <= set.a.size(); base += 5)
    for (const auto& pole : SectionPoles(&set.a[base])) largest = std::max(largest, std::abs(pole));
  return largest;
}

}  // namespace probe
