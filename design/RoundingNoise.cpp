#include "design/RoundingNoise.h"

#include "design/QuickLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstddef>
#include <numbers>
#include <vector>

namespace {

// 2^-53, the largest relative error of one rounding to double.
constexpr long double kUnitRoundoff = 1.1102230246251565e-16L;
// The variance of one rounding to nearest relative to u^2 times the
// value's square: the error is uniform within half a unit in the last
// place, whose size relative to the value spreads over a factor of two;
// averaged over mantissas spread evenly on a log scale it is
// (1/2 - 1/8) / ln 2 / 3.
constexpr long double kRoundingVariance = 0.375L / 0.69314718055994531L / 3.0L;
// Even steps of the grid from 0 to fs/2, beside the ladders around every
// pole and zero.
constexpr int kEvenSteps = 1024;
// The largest relative error of the sections' gains at a point that the
// double-precision evaluation may have.
constexpr double kQuickError = 1e-12;
// The lowest level the rule ever demands, relative to the pass band.
constexpr double kQuietestLevelDb = 100.0;

}  // namespace

double EstimatedRoundingNoise(const std::vector<Biquad>& biquads) {
  const size_t count = biquads.size();
  if (count == 0) return 0.0;
  const std::vector<FactoredSection> sections = FactorSections(biquads);
  const QuickCascade quick = MakeQuickCascade(sections);
  const std::vector<long double> grid =
      FeatureGrid(sections, 0.0L, std::numbers::pi_v<long double>, kEvenSteps);
  // (IsSurelyQuietEnough relies on the grid's even steps and on every term
  // below being a mean of values on it.)
  // Means over the grid (trapezoids between its points) for white input of
  // unit power: the power of each section's output y_k (P), its lag-one
  // correlation (C, the mean of cos w times the power), and the power gain
  // E_k of 1/A_k times sections k+1..end that carries an error of section k
  // to the output; and the peak power gain of the whole cascade. In
  // extended precision, whose range holds the products of even the longest
  // cascades.
  std::vector<long double> power(count, 0.0L), correlation(count, 0.0L), errorPower(count, 0.0L);
  std::vector<long double> gain(count), feedback(count), suffix(count + 1);
  long double passPeak = 0.0L;
  for (size_t i = 0; i < grid.size(); ++i) {
    const long double left = i > 0 ? grid[i] - grid[i - 1] : 0.0L;
    const long double right = i + 1 < grid.size() ? grid[i + 1] - grid[i] : 0.0L;
    const long double weight = (left + right) / 2;
    // The sections' gains in double where their error bound is far below
    // anything the figure could show, else in extended precision.
    const QuickAngle q(grid[i]);
    long double cosine = (q.c - q.s) * (q.c + q.s);
    double error = 0;
    bool sure = quick.usable;
    for (size_t k = 0; k < count && sure; ++k) {
      double numerator = 0, denominator = 0;
      sure = QuickSectionPowers(quick.sections[k], q, numerator, denominator, error) && error <= kQuickError;
      feedback[k] = 1 / static_cast<long double>(denominator);
      gain[k] = numerator * feedback[k];
    }
    if (!sure) {
      const HalfAngle h(grid[i]);
      cosine = (h.c - h.s) * (h.c + h.s);
      for (size_t k = 0; k < count; ++k) {
        const long double denominator = DenominatorPower(sections[k], h);
        feedback[k] = denominator > 0 ? 1 / denominator : std::numeric_limits<long double>::max();
        gain[k] = NumeratorPower(sections[k], h) * feedback[k];
      }
    }
    suffix[count] = 1.0L;
    for (size_t k = count; k-- > 0;) suffix[k] = suffix[k + 1] * gain[k];
    long double prefix = 1.0L;
    for (size_t k = 0; k < count; ++k) {
      prefix *= gain[k];
      power[k] += weight * prefix;
      correlation[k] += weight * prefix * cosine;
      errorPower[k] += weight * feedback[k] * suffix[k + 1];
    }
    passPeak = std::max(passPeak, suffix[0]);
  }
  const long double span = std::numbers::pi_v<long double>;
  // The power of every value one step of the recursion rounds,
  //   y = (p + b0 x) - a1 y1,  p = (b1 x + b2 x1) - a2 y1,
  // from the powers and correlations of its input x and output y: the
  // products b0 x, b1 x, b2 x1, a1 y1, a2 y1, the sums p + b0 x = y + a1 y1
  // and b1 x + b2 x1, and y and p themselves (p taken as large as
  // p + b0 x plus b0 x). A product by 0 or a power of two is exact, and so
  // is a sum with a term that is always 0.
  const auto rounds = [](double c) {
    int exponent = 0;
    return c != 0.0 && std::frexp(std::fabs(c), &exponent) != 0.5 ? 1.0L : 0.0L;
  };
  long double sum = 0.0L, inputPower = 1.0L, inputCorrelation = 0.0L;
  for (size_t k = 0; k < count; ++k) {
    const Biquad& q = biquads[k];
    const long double b0 = q.b0, b1 = q.b1, b2 = q.b2, a1 = q.a1, a2 = q.a2;
    const long double py = power[k] / span, cy = correlation[k] / span;
    const long double px = inputPower, cx = inputCorrelation;
    const long double feedbackSum = std::max<long double>((1 + a1 * a1) * py + 2 * a1 * cy, 0);
    const long double forwardSum = std::max<long double>((b1 * b1 + b2 * b2) * px + 2 * b1 * b2 * cx, 0);
    const bool pIsZero = q.b1 == 0.0 && q.b2 == 0.0 && q.a2 == 0.0;
    const long double products = rounds(q.b0) * b0 * b0 * px + rounds(q.b1) * b1 * b1 * px +
                                 rounds(q.b2) * b2 * b2 * px + rounds(q.a1) * a1 * a1 * py +
                                 rounds(q.a2) * a2 * a2 * py;
    const long double sums = (pIsZero ? 0 : feedbackSum) + (q.a1 != 0.0 ? py : 0) +
                             (q.b1 != 0.0 && q.b2 != 0.0 ? forwardSum : 0) +
                             (q.a2 != 0.0 ? feedbackSum + b0 * b0 * px : 0);
    sum += (products + sums) * (errorPower[k] / span);
    inputPower = py;
    inputCorrelation = cy;
  }
  const long double noise = kUnitRoundoff * std::sqrt(kRoundingVariance * sum);
  const long double relative = passPeak > 0.0L ? noise / std::sqrt(passPeak) : noise;
  return std::isfinite(relative) ? static_cast<double>(std::min<long double>(relative, 1e300L))
                                 : std::numeric_limits<double>::infinity();
}

namespace {

// The least of |1 - p1 e^(-jw)|^2 |1 - p2 e^(-jw)|^2 over w for the roots
// of a section's numerator or denominator (none, one or two). Of
// sin((w - theta1) / 2) and sin((w - theta2) / 2), whose half angles differ
// by (theta2 - theta1) / 2, one is at least |sin((theta2 - theta1) / 2)| / 2
// in size (|sin(A - B)| <= |sin A| + |sin B|), and each root's power is at
// least its gap^2.
long double LeastPower(const std::vector<SectionRoot>& roots) {
  if (roots.empty()) return 1;
  if (roots.size() == 1) return roots[0].gapSquared;
  const SectionRoot &p = roots[0], &q = roots[1];
  const long double s = std::sin((q.angle - p.angle) / 2);
  const long double apart = s * s / 4;
  return std::min(p.gapSquared * (q.gapSquared + q.fourRadius * apart),
                  q.gapSquared * (p.gapSquared + p.fourRadius * apart));
}

long double LargestPower(const FactoredSection& section) {
  long double p = section.gain * section.gain;
  for (const SectionRoot& z : section.zeros) p *= z.gapSquared + z.fourRadius;  // (1 + r)^2
  return p;
}

}  // namespace

bool IsSurelyQuietEnough(const std::vector<Biquad>& biquads, const std::vector<FactoredSection>& sections,
                         double allowed) {
  const size_t count = biquads.size();
  if (count == 0 || sections.size() != count || !(allowed > 0)) return false;
  // Room for the rounding of the grid's sums and products, of the gains'
  // double-precision screen (1e-12 each) and of this bound's own terms.
  constexpr long double kRoom = 1 + 1e-6L;
  // Peak power gain of each section (S) and of its feedback alone (F).
  std::vector<long double> peak(count), feedback(count);
  for (size_t k = 0; k < count; ++k) {
    const long double least = LeastPower(sections[k].poles);
    if (!(least > 0)) return false;
    feedback[k] = kRoom / least;
    peak[k] = LargestPower(sections[k]) * feedback[k];
  }
  // The pass band's peak on the grid is at least the level at any point of
  // it: the even steps nearest each pole, and both ends.
  const QuickCascade quick = MakeQuickCascade(sections);
  const long double pi = std::numbers::pi_v<long double>;
  const int even = EvenPointCount(0.0L, pi, kEvenSteps);
  long double passPeakDb = -INFINITY;
  const auto atLeast = [&](long double w) {
    const QuickLevel q = QuickLevelDb(quick, w);
    if (q.sure) passPeakDb = std::max<long double>(passPeakDb, q.levelDb - q.boundDb);
  };
  atLeast(0.0L);
  atLeast(pi);
  for (const FactoredSection& f : sections)
    for (const SectionRoot& r : f.poles) {
      const long double at = std::fabs(r.angle) / pi * even;
      if (!(at >= 0 && at <= even)) return false;
      const int i = static_cast<int>(std::lround(at));
      if (i > 0 && i < even) atLeast(EvenPoint(0.0L, pi, even, i));
    }
  const long double passPeak = std::pow(10.0L, passPeakDb / 10) / kRoom;
  if (!(passPeak > 0)) return false;
  // As EstimatedRoundingNoise sums it, with every mean (a weighted sum over
  // the grid divided by the grid's span) replaced by the largest value it
  // can take, and each value of the step's terms by its largest: products
  // by 0 or a power of two counted too, |correlation| <= power.
  std::vector<long double> suffix(count + 1);
  suffix[count] = 1;
  for (size_t k = count; k-- > 0;) suffix[k] = suffix[k + 1] * peak[k];
  long double sum = 0, prefix = 1, inputPower = 1;
  for (size_t k = 0; k < count; ++k) {
    const Biquad& q = biquads[k];
    const long double b0 = q.b0, b1 = q.b1, b2 = q.b2, a1 = q.a1, a2 = q.a2;
    prefix *= peak[k];
    const long double py = prefix * kRoom, px = inputPower;
    const long double loop = (1 + std::fabs(a1)) * (1 + std::fabs(a1)) * py * kRoom;
    const long double products = (b0 * b0 + b1 * b1 + b2 * b2) * px + (a1 * a1 + a2 * a2) * py;
    const long double sums =
        2 * loop + py + (std::fabs(b1) + std::fabs(b2)) * (std::fabs(b1) + std::fabs(b2)) * px + b0 * b0 * px;
    sum += (products + sums) * kRoom * (feedback[k] * suffix[k + 1] * kRoom);
    inputPower = py;
  }
  const long double noise = kUnitRoundoff * std::sqrt(kRoundingVariance * sum) * kRoom;
  const long double relative = noise / std::sqrt(passPeak);
  return std::isfinite(relative) && relative * kRoom <= allowed;
}

double AllowedRoundingNoise(double astop) {
  return std::pow(10.0, -std::min(astop, kQuietestLevelDb) / 20.0);
}

bool IsQuietEnough(const std::vector<Biquad>& biquads, double astop) {
  const double noise = EstimatedRoundingNoise(biquads);
  return std::isfinite(noise) && noise <= AllowedRoundingNoise(astop);
}
