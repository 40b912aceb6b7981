#include "design/SectionFactors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_set>
#include <utility>

#include "design/QuadPrecision.h"

namespace {

// Square root in quadruple precision: two Newton steps from the extended
// one.
Quad QuadSqrt(Quad x) {
  if (!(x > 0)) return 0;
  Quad s = std::sqrt(static_cast<long double>(x));
  s = (s + x / s) / 2;
  return (s + x / s) / 2;
}

SectionRoot MakeRoot(Quad radius, Quad gap, long double angle) {
  SectionRoot r;
  r.radius = static_cast<long double>(radius);
  r.gap = static_cast<long double>(gap);
  r.angle = angle;
  r.gapSquared = r.gap * r.gap;
  r.fourRadius = 4 * r.radius;
  const HalfAngle h(angle);
  r.halfSin = h.s;
  r.halfCos = h.c;
  return r;
}

SectionRoot RealRoot(Quad x) {
  const Quad r = QuadAbs(x);
  return MakeRoot(r, 1 - r, x < 0 ? std::numbers::pi_v<long double> : 0.0L);
}

// The roots in z of z^2 + p z + q: a conjugate pair by its radius sqrt(q)
// (the gap 1 - r from 1 - q, exact), real roots by the formula that does
// not cancel. The discriminant of double coefficients is exact in
// quadruple precision.
void MonicRoots(Quad p, Quad q, std::vector<SectionRoot>& out) {
  const Quad disc = p * p - 4 * q;
  if (disc < 0) {
    const Quad r = QuadSqrt(q);
    const Quad gap = (1 - q) / (1 + r);
    const long double angle =
        std::atan2(static_cast<long double>(QuadSqrt(-disc) / 2), static_cast<long double>(-p / 2));
    out.push_back(MakeRoot(r, gap, angle));
    out.push_back(MakeRoot(r, gap, -angle));
    return;
  }
  const Quad root = QuadSqrt(disc);
  const Quad big = -(p + (p >= 0 ? root : -root)) / 2;
  out.push_back(RealRoot(big));
  out.push_back(RealRoot(big != 0 ? q / big : 0));
}

// Roots of c0 + c1 w + c2 w^2 (w = 1/z) as z-roots; leading zeros of the
// coefficients are roots at infinity of w, that is factors w of unit gain.
long double Roots(double c0, double c1, double c2, std::vector<SectionRoot>& out) {
  if (c0 != 0) {
    MonicRoots(static_cast<Quad>(c1) / c0, static_cast<Quad>(c2) / c0, out);
    return c0;
  }
  if (c1 != 0) {
    out.push_back(RealRoot(-static_cast<Quad>(c2) / c1));
    return c1;
  }
  return c2;
}

long double Product(const std::vector<SectionRoot>& roots, const HalfAngle& h) {
  long double p = 1;
  for (const SectionRoot& r : roots) p *= RootPower(r, h);
  return p;
}

}  // namespace

HalfAngle::HalfAngle(long double w) : s(0), c(1) {
  // Beyond a quarter turn the library's argument reduction is the slowest
  // part of the call; the complement to a right angle is exact there
  // (Sterbenz), and a gain only ever uses the difference of two half
  // angles, in which the constant cancels.
  constexpr long double kRightAngle = std::numbers::pi_v<long double> / 2;
  const long double half = std::fabs(w) / 2;
  const long double sign = w < 0 ? -1 : 1;
  if (half > kRightAngle / 2 && half <= 2 * kRightAngle) {
    const long double t = kRightAngle - half;
    c = std::sin(t);
    s = sign * std::cos(t);
  } else {
    s = sign * std::sin(half);
    c = std::cos(half);
  }
}

long double RootPower(const SectionRoot& root, const HalfAngle& h) {
  // sin((w - theta) / 2) by the difference formula: no cancellation worth
  // speaking of, since both terms are of the size of sin(theta / 2).
  const long double d = h.s * root.halfCos - h.c * root.halfSin;
  return root.gapSquared + root.fourRadius * d * d;
}

std::vector<FactoredSection> FactorSections(const std::vector<Biquad>& biquads) {
  std::vector<FactoredSection> out;
  out.reserve(biquads.size());
  for (const Biquad& q : biquads) {
    FactoredSection f;
    f.gain = Roots(q.b0, q.b1, q.b2, f.zeros);
    MonicRoots(q.a1, q.a2, f.poles);
    out.push_back(std::move(f));
  }
  return out;
}

long double NumeratorPower(const FactoredSection& section, const HalfAngle& h) {
  return section.gain * section.gain * Product(section.zeros, h);
}

long double DenominatorPower(const FactoredSection& section, const HalfAngle& h) {
  return Product(section.poles, h);
}

long double CascadeLevelDb(const std::vector<FactoredSection>& sections, long double w) {
  return CascadeLevelDb(sections, HalfAngle(w));
}

long double CascadeLevelDb(const std::vector<FactoredSection>& sections, const HalfAngle& h) {
  // The product of the sections' power gains with its binary exponent kept
  // apart whenever it leaves a safe range, so that one logarithm per point
  // serves the whole cascade.
  constexpr long double kHigh = 0x1p+8000L, kLow = 0x1p-8000L;
  long double numerator = 1, denominator = 1;
  long exponent = 0;
  const auto keepInRange = [&exponent](long double& x, long sign) {
    if ((x > kHigh || x < kLow) && std::isfinite(x) && x > 0) {
      int e = 0;
      x = std::frexp(x, &e);
      exponent += sign * e;
    }
  };
  for (const FactoredSection& s : sections) {
    numerator *= NumeratorPower(s, h);
    denominator *= DenominatorPower(s, h);
    keepInRange(numerator, 1);
    keepInRange(denominator, -1);
  }
  return (std::log(numerator / denominator) +
          static_cast<long double>(exponent) *
              std::numbers::ln2_v<long double>)*(10 / std::numbers::ln10_v<long double>);
}

SectionRoot OutermostPole(const std::vector<FactoredSection>& sections) {
  SectionRoot outer;
  outer.radius = 0;
  outer.gap = 1;
  for (const FactoredSection& s : sections)
    for (const SectionRoot& p : s.poles)
      if (p.gap < outer.gap || !(p.gap == p.gap)) outer = p;
  return outer;
}

void MergeSortedTail(std::vector<long double>& points, size_t sorted) {
  const auto middle = points.begin() + static_cast<std::ptrdiff_t>(sorted);
  std::sort(middle, points.end());
  std::vector<long double> merged(points.size());
  std::merge(points.begin(), middle, middle, points.end(), merged.begin());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  points = std::move(merged);
}

int EvenPointCount(long double lo, long double hi, int uniform) {
  const long double step = std::numbers::pi_v<long double> / uniform;
  return std::max(2, static_cast<int>(std::ceil((hi - lo) / step)));
}

long double EvenPoint(long double lo, long double hi, int count, int i) {
  const long double span = hi - lo;
  return lo + span * i / count;
}

std::vector<long double> FeatureGrid(const std::vector<FactoredSection>& sections, long double lo,
                                     long double hi, int uniform) {
  std::vector<long double> grid;
  if (!(hi >= lo)) return grid;
  const long double step = std::numbers::pi_v<long double> / uniform;
  grid.reserve(static_cast<size_t>(uniform) + 2);
  grid.push_back(lo);
  const int even = EvenPointCount(lo, hi, uniform);
  for (int i = 1; i < even; ++i) grid.push_back(EvenPoint(lo, hi, even, i));
  grid.push_back(hi);
  const size_t evenPoints = grid.size();
  // One ladder per distinct feature: roots of about the same angle and
  // width (as they come in long cascades) share theirs.
  std::unordered_set<uint64_t> seen;
  static constexpr long double kNear[] = {0, 0.125, 0.25, 0.5, 0.75, 1, 1.5};
  const auto ladder = [&](long double centre, long double width) {
    const auto add = [&](long double x) {
      if (x > lo && x < hi) grid.push_back(x);
    };
    for (const long double t : kNear) {
      add(centre - t * width);
      add(centre + t * width);
    }
    for (long double t = 2; t * width < 2 * step; t *= 1.5L) {
      add(centre - t * width);
      add(centre + t * width);
    }
  };
  const auto feature = [&](long double angle, long double width) {
    width = std::max(width, 1e-18L);
    if (width >= step) return;
    const auto key = (static_cast<uint64_t>(std::llround(angle / (width / 2))) * 0x9E3779B97F4A7C15ull) ^
                     static_cast<uint64_t>(std::llround(2 * std::log2(width)) + 4096);
    if (seen.insert(key).second) ladder(angle, width);
  };
  std::vector<long double> zeroAngles;
  for (const FactoredSection& s : sections) {
    for (const SectionRoot& r : s.poles) feature(std::fabs(r.angle), std::fabs(r.gap));
    for (const SectionRoot& r : s.zeros) zeroAngles.push_back(std::fabs(r.angle));
  }
  // A zero on (or next to) the circle is a notch of no width: what needs
  // resolving there is the gain between it and its neighbours.
  std::sort(zeroAngles.begin(), zeroAngles.end());
  for (size_t i = 0; i < zeroAngles.size(); ++i) {
    long double spacing = step;
    if (i > 0 && zeroAngles[i] > zeroAngles[i - 1])
      spacing = std::min(spacing, zeroAngles[i] - zeroAngles[i - 1]);
    if (i + 1 < zeroAngles.size() && zeroAngles[i + 1] > zeroAngles[i])
      spacing = std::min(spacing, zeroAngles[i + 1] - zeroAngles[i]);
    feature(zeroAngles[i], spacing / 4);
  }
  // The even steps are in order already: only the ladders need sorting
  // before they are merged in.
  MergeSortedTail(grid, evenPoints);
  return grid;
}
