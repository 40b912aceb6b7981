#include "host/report/MagnifiedView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The most gaps between neighbouring poles one view spans: markers some ten
// units wide in an inset of some 170 stay apart.
constexpr double kMostGapsAcross = 24.0;

// The smallest distance between two of the roots that are not one root.
double SmallestGap(const std::vector<std::complex<double>>& roots) {
  double gap = INFINITY;
  for (size_t i = 0; i < roots.size(); ++i)
    for (size_t j = i + 1; j < roots.size(); ++j) {
      const double d = std::abs(roots[i] - roots[j]);
      if (d >= kSameRoot) gap = std::min(gap, d);
    }
  return gap;
}

}  // namespace

std::optional<MagnifiedView> CrowdedPoles(const virelance::PoleZeroSet& roots) {
  using Complex = std::complex<double>;
  std::vector<Complex> upper;
  for (const auto& p : roots.poles)
    if (p.imag() >= -1e-12 && std::isfinite(std::abs(p))) upper.push_back(p);
  if (upper.empty()) return std::nullopt;
  Complex lo = upper.front(), hi = upper.front();
  for (const auto& p : upper) {
    lo = {std::min(lo.real(), p.real()), std::min(lo.imag(), p.imag())};
    hi = {std::max(hi.real(), p.real()), std::max(hi.imag(), p.imag())};
  }
  if (std::max(hi.real() - lo.real(), hi.imag() - lo.imag()) < kSameRoot) {
    // One root in the upper half-plane: alone on the real axis it needs no
    // magnifying; off the axis it is shown beside its conjugate.
    if (hi.imag() < kSameRoot) return std::nullopt;
    lo = {lo.real(), -hi.imag()};
  }
  // Crowded: all in a small part of the plane, or so many in a moderate part
  // that their markers run together (a long Butterworth cascade's arc).
  const double extent = std::max(hi.real() - lo.real(), hi.imag() - lo.imag());
  if (extent > 0.3 || (extent > 0.05 && !(SmallestGap(upper) < extent / 20.0))) return std::nullopt;
  // The zeros next to the cluster belong in the view too.
  const Complex poleCentre = (lo + hi) / 2.0;
  const double reach = std::max({hi.real() - lo.real(), hi.imag() - lo.imag(), 1e-6}) * 5.0;
  for (const auto& z : roots.zeros)
    if (z.imag() >= -1e-12 && std::abs(z - poleCentre) < reach) {
      lo = {std::min(lo.real(), z.real()), std::min(lo.imag(), z.imag())};
      hi = {std::max(hi.real(), z.real()), std::max(hi.imag(), z.imag())};
    }
  double half = std::max({hi.real() - lo.real(), hi.imag() - lo.imag(), 1e-6}) * 0.5 * 1.3;
  Complex centre = (lo + hi) / 2.0;
  // A cluster that reaches the real axis is shown with its mirror image.
  if (lo.imag() < half * 0.5) {
    centre = {centre.real(), 0.0};
    half = std::max(half, hi.imag() * 1.3);
  }
  // Poles still packed too closely to tell apart are shown where they come
  // nearest the unit circle, at a scale that parts them.
  const double gap = SmallestGap(upper);
  if (2.0 * half > kMostGapsAcross * gap) {
    const auto nearest = std::max_element(upper.begin(), upper.end(), [](const Complex& a, const Complex& b) {
      return std::abs(a) < std::abs(b);
    });
    return MagnifiedView{*nearest, kMostGapsAcross * gap / 2.0};
  }
  return MagnifiedView{centre, half};
}
