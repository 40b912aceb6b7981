#pragma once
#include <array>
#include <complex>
#include <vector>

// One section of a cascade as a filter runs it: b0..b4 over a0..a4, each a
// polynomial in z^-1. a0 need not be 1; a second-order section leaves b3, b4,
// a3 and a4 at 0.
struct TapSection {
  std::array<double, 5> b{};
  std::array<double, 5> a{};
};

// H(e^{j omega}) = prod_s B_s / A_s at the angle omega (radians per sample).
// The polynomials are evaluated exactly as written (Horner's rule in
// w = e^{-j omega}), without the floors of the dialog's evaluation; a
// denominator that vanishes gives an infinite or NaN value.
std::complex<double> CascadeResponseAt(const std::vector<TapSection>& sections, double omega);

// The group delay -d arg H / d omega in samples at the angle omega, summed
// over the sections: for a polynomial P(w) = sum c_m w^m, w = e^{-j omega},
// its delay is Re(sum m c_m w^m / P(w)). A polynomial that is exactly 0 at
// omega contributes 0 (its delay is not defined there).
double CascadeGroupDelayAt(const std::vector<TapSection>& sections, double omega);
