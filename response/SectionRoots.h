#pragma once
#include <complex>
#include <vector>

#include "response/SectionResponse.h"

// The poles and zeros of a cascade in the z-plane, each as often as it
// occurs, with the gain k in H(z) = k prod(1 - zero/z) / prod(1 - pole/z).
struct CascadeRoots {
  std::vector<std::complex<double>> poles;
  std::vector<std::complex<double>> zeros;
  double gain = 1.0;
};

// The roots of c0 z^n + c1 z^(n-1) + ... + cn (c0 first, degree n <= 4 after
// leading zeros are dropped), found in extended precision and polished with
// Newton steps on the undeflated polynomial, so double roots such as the
// (1 + z^-1)^2 of a band-pass section come out to about 1e-9.
std::vector<std::complex<double>> PolynomialRoots(const std::vector<double>& coefficients);

// Every section's numerator and denominator roots; roots at z = 0 that a
// section has in both (unused trailing taps) cancel. A section whose a0 or
// b0 is 0 contributes its first non-zero coefficient to the gain.
CascadeRoots RootsOfCascade(const std::vector<TapSection>& sections);
