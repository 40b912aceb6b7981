#pragma once
// Where the z-plane panel of the response report magnifies its poles: poles
// that crowd into a small part of the plane (narrow bands, low edges against
// the rate) are shown again around the upper half-plane ones, with the zeros
// next to them.
#include <virelance/Design.h>

#include <complex>
#include <optional>

// Roots closer than this are one multiple root: repeated roots of the
// sections come out of root finding about 1e-8 apart.
constexpr double kSameRoot = 1e-5;

struct MagnifiedView {
  std::complex<double> centre;
  double half = 0.0;  // half the side of the square shown
};

// A view when the upper half-plane's poles lie within 0.05 of each other,
// or within 0.3 but packed closer than a twentieth of their spread; when
// even the view of them all would pack them too closely to tell apart, it
// shows the part nearest the unit circle at a scale that parts them. No view
// when the poles are spread over the plane, or when a single root
// (simple or multiple) on the real axis is all there is: the main panel
// shows it as well as any magnification could. A single conjugate pair is
// shown with both its poles.
std::optional<MagnifiedView> CrowdedPoles(const virelance::PoleZeroSet& roots);
