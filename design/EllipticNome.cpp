// The nome q = exp(-pi K'(k) / K(k)) of the selectivity factor k.
//
// For ordinary transitions it is the classical series in
// q0 = (1 - t) / (2 (1 + t)), t = (1 - k^2)^0.25:
//   q = q0 + 2 q0^5 + 15 q0^9 + 150 q0^13 + 1707 q0^17 + ...
// Its first four terms are summed first, as a sum of their own, and the rest
// of the series (summed smallest term first) is added to them: where the
// remaining terms lie below half a unit in the last place of the four-term
// sum, the result is that sum bit for bit, so ordinary designs keep their
// coefficients. For steep transitions (q0 near 1/2) the series converges
// too slowly to be usable, and the nome is taken from the complete elliptic
// integrals by the arithmetic-geometric mean instead.
#include <array>
#include <cmath>
#include <numbers>

#include "design/EllipticPrototype.h"

namespace {

// Coefficients of q0^(4m+1) in the nome series, m = 0..29 (the reversion of
// q0 = theta2(q^4) / (2 theta3(q^4))). Past 2^53 they are the nearest
// doubles, which is far more precise than the terms they weigh.
constexpr std::array<double, 30> kNomeSeries = {
    1.0,
    2.0,
    15.0,
    150.0,
    1707.0,
    20910.0,
    268616.0,
    3567400.0,
    48555069.0,
    673458874.0,
    9481557398.0,
    135119529972.0,
    1944997539623.0,
    28235172753886.0,
    412850231439153.0,
    6074299605748746.0,
    89857589279037102.0,
    1335623521633805028.0,
    19936473955587624656.0,
    298710089390201812048.0,
    4490774010052865283744.0,
    67720348285795481957568.0,
    1024048736429572060655319.0,
    15524537851637363478060414.0,
    235895735639949246721659678.0,
    3592055029374068300374296756.0,
    54804356948531406780686077335.0,
    837668718981768081882232416270.0,
    12825003353647588436048753554935.0,
    196661581715188108128970795004550.0,
};

// Up to this q0 the thirty terms of the series reach double precision: the
// terms fall by about 16 q0^4 (at most 0.13 here) per step, so the last one
// is below 1e-26 of the first.
constexpr double kSeriesLimit = 0.3;

// The series from its fifth term on, smallest term first.
double SeriesTail(double q0) {
  const double q04 = q0 * q0 * q0 * q0;
  std::array<double, kNomeSeries.size()> terms{};
  double power = q0 * q04 * q04 * q04 * q04;  // q0^17
  size_t count = 4;
  for (; count < kNomeSeries.size(); ++count) {
    const double term = kNomeSeries[count] * power;
    if (term < 1e-20 * q0) break;  // the terms have vanished in double
    terms[count] = term;
    power *= q04;
  }
  double tail = 0.0;
  for (size_t m = count; m-- > 4;) tail += terms[m];
  return tail;
}

// exp(-pi K'/K) with K(k) = pi / (2 AGM(1, k')) and K'(k) = K(k') =
// pi / (2 AGM(1, k)): the ratio of the complete elliptic integrals through the
// arithmetic-geometric mean, in extended precision.
// 1 - k^2 is formed as (1 - k)(1 + k): for k near 1 the difference 1 - k is
// exact, where 1 - k*k would lose most of its digits.
double NomeByMeans(double k) {
  using Wide = long double;
  const auto agm = [](Wide a, Wide b) {
    for (int i = 0; i < 64 && a != b; ++i) {
      const Wide mean = (a + b) / 2;
      b = std::sqrt(a * b);
      a = mean;
    }
    return a;
  };
  const Wide kw = k;
  const Wide complement = std::sqrt((1 - kw) * (1 + kw));
  const Wide pi = std::numbers::pi_v<Wide>;
  return static_cast<double>(std::exp(-pi * agm(1, complement) / agm(1, kw)));
}

}  // namespace

double EllipticNome(double k) {
  const double t = std::pow(1.0 - k * k, 0.25);
  const double q0 = k * k / (2.0 * std::pow(1.0 + t, 2.0) * (1.0 + t * t));
  if (!(q0 <= kSeriesLimit)) {
    // k of 1 or more (a stop edge on or inside the pass band) has no
    // finite order; NaN propagates to the order estimate, which refuses it.
    if (!(k < 1.0)) return k == 1.0 ? 1.0 : std::nan("");
    return NomeByMeans(k);
  }
  const double leading = q0 + 2.0 * std::pow(q0, 5.0) + 15.0 * std::pow(q0, 9.0) + 150.0 * std::pow(q0, 13.0);
  return leading + SeriesTail(q0);
}

double EllipticSelectivityForOrder(int32_t n, double apass, double astop) {
  const double ep = std::sqrt(std::pow(10.0, apass / 10.0) - 1.0);
  const double es = std::sqrt(std::pow(10.0, astop / 10.0) - 1.0);
  const double q = std::pow(EllipticNome(ep / es), 1.0 / static_cast<double>(n));
  double upper = 0.0, lower = 0.0;
  for (int m = 0; m < 64; ++m) {
    const double a = std::pow(q, static_cast<double>(m) * (m + 1));
    const double b = m > 0 ? std::pow(q, static_cast<double>(m) * m) : 0.0;
    upper += a;
    lower += b;
    if (a < 1e-18 * upper) break;
  }
  const double ratio = upper / (1.0 + 2.0 * lower);
  return 4.0 * std::sqrt(q) * ratio * ratio;
}
