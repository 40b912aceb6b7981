#include "design/QuickLevel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <numbers>

namespace {

// The largest absolute error of sin((w - theta) / 2) as computed below,
// against its extended-precision value: the half angle rounded to double
// and the library's sine and cosine of it, the root's half-angle sine and
// cosine rounded to double, two products and a difference of terms no
// larger than one; with room to spare.
constexpr double kSineError = 2e-15;
// The relative error of a root's gain besides that of the sine, and of one
// product or quotient.
constexpr double kRootError = 2e-15;
// Beyond this relative error the first-order bound is not to be trusted.
constexpr double kLargestError = 1e-6;
// Gains kept within double's range with room for a section's product.
constexpr double kHigh = 0x1p+400, kLow = 0x1p-400;
// Products below this may have lost digits to gradual underflow.
constexpr double kTiny = 0x1p-1000;
constexpr double kToDb = 10 / std::numbers::ln10;

bool InRange(long double x) { return x == 0 || (x > 0x1p-300L && x < 0x1p+300L); }

QuickRoot Quick(const SectionRoot& r) {
  return {static_cast<double>(r.halfSin), static_cast<double>(r.halfCos), static_cast<double>(r.gapSquared),
          static_cast<double>(r.fourRadius)};
}

// The product of the roots' gains at (s, c) and its relative error bound;
// false when a gain is too close to its root to bound.
bool Product(const std::vector<QuickRoot>& roots, double s, double c, double& product, double& error) {
  // Kept in locals: through the references every step would wait for the
  // last one's store.
  double p = product, e = error;
  for (const QuickRoot& r : roots) {
    const double d = s * r.halfCos - c * r.halfSin;
    const double swing = r.fourRadius * d * d;
    const double power = r.gapSquared + swing;
    if (!(power > 0)) return false;
    // |4 r (d + x)^2 - 4 r d^2| <= 4 r (2 |d| x + x^2) for |x| <= kSineError.
    e += r.fourRadius * (2 * std::fabs(d) + kSineError) * kSineError / power + kRootError;
    p *= power;
  }
  product = p;
  error = e;
  return true;
}

// QuickSectionPowers, inlined into the loops over every point.
inline bool SectionPowers(const QuickSection& section, const QuickAngle& h, double& numerator,
                          double& denominator, double& error) {
  numerator = section.gainSquared;
  denominator = 1;
  return Product(section.zeros, h.s, h.c, numerator, error) &&
         Product(section.poles, h.s, h.c, denominator, error) && numerator > kTiny && denominator > kTiny;
}

}  // namespace

QuickAngle::QuickAngle(long double w) {
  const double half = static_cast<double>(w / 2);
  s = std::sin(half);
  c = std::cos(half);
}

bool QuickSectionPowers(const QuickSection& section, const QuickAngle& h, double& numerator,
                        double& denominator, double& error) {
  return SectionPowers(section, h, numerator, denominator, error);
}

QuickCascade MakeQuickCascade(const std::vector<FactoredSection>& sections) {
  QuickCascade out;
  out.sections.reserve(sections.size());
  for (const FactoredSection& f : sections) {
    QuickSection q;
    const long double gainSquared = f.gain * f.gain;
    if (!InRange(gainSquared)) out.usable = false;
    q.gainSquared = static_cast<double>(gainSquared);
    for (const std::vector<SectionRoot>* roots : {&f.zeros, &f.poles})
      for (const SectionRoot& r : *roots)
        if (!InRange(r.gapSquared)) out.usable = false;
    for (const SectionRoot& r : f.zeros) q.zeros.push_back(Quick(r));
    for (const SectionRoot& r : f.poles) q.poles.push_back(Quick(r));
    out.sections.push_back(std::move(q));
  }
  return out;
}

namespace {

// The ends of [a, b] a little beyond it, so that a point a rounding away
// from either end is covered too.
std::pair<QuickAngle, QuickAngle> Widened(long double a, long double b) {
  const long double reach = 1e-12L * (b - a) + 1e-15L * b;
  return {QuickAngle(std::max(0.0L, a - reach)), QuickAngle(b + reach)};
}

// sin((w - theta) / 2) at an end, zero at the root.
double Sine(const QuickRoot& r, const QuickAngle& h) { return h.s * r.halfCos - h.c * r.halfSin; }

// The interval holds at most one zero of sin((w - theta) / 2) or of
// cos((w - theta) / 2) (it is shorter than their period, 2 pi): a change of
// sign between its ends, or a value too small to tell its sign, may be one.
bool MayCross(double lo, double hi) {
  return !(lo * hi > 0) || std::fabs(lo) <= kSineError || std::fabs(hi) <= kSineError;
}

// A root's gain at its least (or largest) over the interval, and the
// relative error bound of that figure.
bool RootExtreme(const QuickRoot& r, const QuickAngle& lo, const QuickAngle& hi, bool largest, double& power,
                 double& error) {
  const double d[2] = {Sine(r, lo), Sine(r, hi)};
  const double p[2] = {r.gapSquared + r.fourRadius * d[0] * d[0], r.gapSquared + r.fourRadius * d[1] * d[1]};
  if (!(p[0] > 0 && p[1] > 0)) return false;
  const bool mayHold =
      largest ? MayCross(lo.c * r.halfCos + lo.s * r.halfSin, hi.c * r.halfCos + hi.s * r.halfSin)
              : MayCross(d[0], d[1]);
  if (mayHold) {
    power = largest ? r.gapSquared + r.fourRadius : r.gapSquared;
    error = 2 * kRootError;
    return power > 0;
  }
  const int k = (p[0] > p[1]) == largest ? 0 : 1;
  power = p[k];
  error = r.fourRadius * (2 * std::fabs(d[k]) + kSineError) * kSineError / power + kRootError;
  return true;
}

// The product of the sections' quotients, with its binary exponent kept
// apart whenever it leaves a safe range, and its relative error bound.
struct RunningLevel {
  double power = 1, error = 0;
  long exponent = 0;

  // Multiplies in one section; false when the product leaves what the
  // bound covers.
  bool Add(double numerator, double denominator) {
    power *= numerator / denominator;
    error += 2 * kRootError;
    if (!(power > 0) || !std::isfinite(power) || error > kLargestError) return false;
    if (power > kHigh || power < kLow) {
      int e = 0;
      power = std::frexp(power, &e);
      exponent += e;
    }
    return true;
  }
  double Db() const { return (std::log(power) + static_cast<double>(exponent) * std::numbers::ln2) * kToDb; }
  // The relative error turned into dB (to first order, with a margin), and
  // the rounding of the logarithm and of the sum.
  double BoundDb(double levelDb) const { return 1.01 * error * kToDb + 1e-14 * (std::fabs(levelDb) + 1); }
};

}  // namespace

LevelBound QuickLevelBound(const QuickCascade& cascade, long double a, long double b, bool highest) {
  LevelBound out;
  if (!cascade.usable || !(a >= 0 && b >= a && b - a <= std::numbers::pi_v<long double>)) return out;
  const auto [lo, hi] = Widened(a, b);
  RunningLevel running;
  for (const QuickSection& q : cascade.sections) {
    double numerator = q.gainSquared, denominator = 1;
    for (const QuickRoot& r : q.zeros) {
      double p = 0, e = 0;
      if (!RootExtreme(r, lo, hi, highest, p, e)) return out;
      numerator *= p;
      running.error += e + kRootError;
    }
    for (const QuickRoot& r : q.poles) {
      double p = 0, e = 0;
      if (!RootExtreme(r, lo, hi, !highest, p, e)) return out;
      denominator *= p;
      running.error += e + kRootError;
    }
    if (!(numerator > kTiny && denominator > kTiny) || !running.Add(numerator, denominator)) return out;
  }
  const double level = running.Db();
  // With room for the extended evaluation's own rounding at the points
  // inside.
  const double bound = running.BoundDb(level) + 1e-9;
  out.levelDb = highest ? level + bound : level - bound;
  out.sure = std::isfinite(out.levelDb);
  return out;
}

double QuickCurvatureBound(const QuickCascade& cascade, long double a, long double b) {
  constexpr double kNone = INFINITY;
  if (!cascade.usable || !(a >= 0 && b >= a && b - a <= std::numbers::pi_v<long double>)) return kNone;
  const auto [lo, hi] = Widened(a, b);
  double sum = 0;
  for (const QuickSection& q : cascade.sections)
    for (const std::vector<QuickRoot>* roots : {&q.zeros, &q.poles})
      for (const QuickRoot& r : *roots) {
        if (r.fourRadius == 0) continue;  // a root at the origin: a constant gain
        const double dLo = Sine(r, lo), dHi = Sine(r, hi);
        const bool mayHoldRoot = MayCross(dLo, dHi);
        const double least =
            mayHoldRoot ? r.gapSquared : r.gapSquared + r.fourRadius * std::min(dLo * dLo, dHi * dHi);
        // The sine's error can only make the computed least too large: take
        // it off before dividing.
        const double error =
            mayHoldRoot
                ? 0
                : r.fourRadius * (2 * std::min(std::fabs(dLo), std::fabs(dHi)) + kSineError) * kSineError;
        const double floor = (least - error) * (1 - 4 * kRootError);
        if (!(floor > 0)) return kNone;
        sum += 1.5 * r.fourRadius / floor;
      }
  const double bound = 1.01 * sum * kToDb;
  return std::isfinite(bound) ? bound : kNone;
}

QuickLevel QuickLevelDb(const QuickCascade& cascade, long double w) {
  QuickLevel out;
  if (!cascade.usable) return out;
  const QuickAngle h(w);
  RunningLevel running;
  for (const QuickSection& q : cascade.sections) {
    double numerator = 0, denominator = 0;
    if (!SectionPowers(q, h, numerator, denominator, running.error) || !running.Add(numerator, denominator))
      return out;
  }
  out.levelDb = running.Db();
  out.boundDb = running.BoundDb(out.levelDb);
  out.sure = std::isfinite(out.levelDb);
  return out;
}
