#include "design/Stability.h"

#include "design/QuadPrecision.h"
#include "design/SectionFactors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

bool IsSectionStable(const double a[5]) {
  for (int i = 0; i < 5; ++i)
    if (!std::isfinite(a[i])) return false;
  if (a[0] == 0.0) return false;
  // The denominator as the filter state runs it: every tap multiplied by
  // the reciprocal of a0, in double precision.
  const double reciprocal = 1.0 / a[0];
  // The step-down runs in quadruple precision: poles a hair inside the unit
  // circle (a narrow band at a high rate) give reflection coefficients so
  // close to +-1 that double rounding would call stable sections unstable.
  Quad c[5];
  for (int i = 0; i < 5; ++i) c[i] = static_cast<Quad>(a[i] * reciprocal);
  c[0] = 1;
  // Trailing zero coefficients are poles at z = 0: drop them.
  int degree = 4;
  while (degree > 0 && c[degree] == 0) --degree;
  // Each step removes one reflection coefficient k = c[m]; all poles lie
  // inside the unit circle exactly when every |k| < 1.
  for (int m = degree; m >= 1; --m) {
    const Quad k = c[m];
    if (!(QuadAbs(k) < 1)) return false;
    const Quad scale = 1 - k * k;
    Quad next[5] = {1, 0, 0, 0, 0};
    for (int i = 1; i < m; ++i) next[i] = (c[i] - k * c[m - i]) / scale;
    std::copy(next, next + 5, c);
  }
  return true;
}

bool IsCascadeServiceable(const SectionSet& sections) {
  const int64_t count = static_cast<int64_t>(sections.lastSection) + 1;
  if (count <= 0) return false;
  const auto size = static_cast<size_t>(count) * 5;
  if (sections.a.size() != size || sections.b.size() != size) return false;
  const auto finite = [](double v) { return std::isfinite(v); };
  if (!std::all_of(sections.b.begin(), sections.b.end(), finite)) return false;
  for (size_t s = 0; s < size; s += 5)
    if (!IsSectionStable(&sections.a[s])) return false;
  return true;
}

bool ArePolesClearOfUnitCircle(const std::vector<Biquad>& biquads) {
  return ArePolesClearOfUnitCircle(biquads, FactorSections(biquads));
}

bool ArePolesClearOfUnitCircle(const std::vector<Biquad>& biquads,
                               const std::vector<FactoredSection>& roots) {
  // Inside the circle exactly when 1 + a1 + a2 > 0, 1 - a1 + a2 > 0 and
  // a2 < 1 (sums of doubles, exact in quadruple precision); clear of it when
  // the outermost root, found without cancellation, keeps the margin.
  for (const Biquad& q : biquads) {
    const Quad a1 = q.a1, a2 = q.a2;
    if (!(1 + a1 + a2 > 0 && 1 - a1 + a2 > 0 && a2 < 1)) return false;
  }
  const SectionRoot outer = OutermostPole(roots);
  return outer.gap > kUnitCircleMargin;
}
