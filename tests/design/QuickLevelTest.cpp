// The double-precision screen of the cascade's level: wherever it says it
// is sure, it lies within its bound of the extended-precision level, and it
// is unsure where a root sits on the point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DesignFixture.h"
#include "design/QuickLevel.h"
#include "design/SecondOrderSections.h"
#include "design/SectionFactors.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

struct Case {
  const char* name;
  FilterSpec spec;
};

const Case kCases[] = {
    {"butterworth low-pass", MakeSpec(LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80)},
    {"104th-order butterworth", MakeSpec(LowPass, Butterworth, 48000, 1000, 1100, 0, 0, 1, 80)},
    {"elliptic band-pass", MakeSpec(BandPass, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 60)},
    {"chebyshev II band-stop", MakeSpec(BandStop, Chebyshev2, 44100, 300, 400, 3000, 2500, 0.5, 70)},
    {"narrow chebyshev I high-pass", MakeSpec(HighPass, Chebyshev1, 192000, 83.9, 93.7, 0, 0, 0.002, 59)},
};

TEST(QuickLevel, IsWithinItsBoundWhereverItIsSure) {
  for (const Case& c : kCases) {
    const Designed d = Design(c.spec);
    const std::vector<FactoredSection> f = FactorSections(RealiseSecondOrderSections(d.cascade));
    const QuickCascade quick = MakeQuickCascade(f);
    std::vector<long double> grid = FeatureGrid(f, 0, std::numbers::pi_v<long double>, 4096);
    size_t sure = 0;
    for (const long double w : grid) {
      const QuickLevel q = QuickLevelDb(quick, w);
      if (!q.sure) continue;
      ++sure;
      const long double exact = CascadeLevelDb(f, w);
      ASSERT_LE(std::fabs(q.levelDb - exact), q.boundDb) << c.name << " at " << static_cast<double>(w);
      ASSERT_LT(q.boundDb, 1e-6) << c.name;
    }
    // The screen leaves little to evaluate in extended precision.
    EXPECT_GT(sure, grid.size() * 9 / 10) << c.name;
    // At a zero of the response the screen cannot bound the level.
    for (const FactoredSection& s : f)
      for (const SectionRoot& z : s.zeros)
        if (z.gap == 0) {
          EXPECT_FALSE(QuickLevelDb(quick, std::fabs(z.angle)).sure) << c.name;
        }
  }
}

// The sections' powers carry their relative error bound wherever it is
// small enough to be used.
TEST(QuickLevel, SectionPowersAreWithinTheirBound) {
  const Designed d = Design(MakeSpec(BandPass, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 60));
  const std::vector<FactoredSection> f = FactorSections(RealiseSecondOrderSections(d.cascade));
  const QuickCascade quick = MakeQuickCascade(f);
  for (const long double w : FeatureGrid(f, 0, std::numbers::pi_v<long double>, 1024)) {
    const HalfAngle h(w);
    for (size_t k = 0; k < f.size(); ++k) {
      double numerator = 0, denominator = 0, error = 0;
      if (!QuickSectionPowers(quick.sections[k], QuickAngle(w), numerator, denominator, error) ||
          error > 1e-6)
        continue;
      const long double n = NumeratorPower(f[k], h), p = DenominatorPower(f[k], h);
      EXPECT_LE(std::fabs(numerator / n - 1), error) << static_cast<double>(w);
      EXPECT_LE(std::fabs(denominator / p - 1), error) << static_cast<double>(w);
    }
  }
}

// The curvature bound holds over every interval of a grid that follows the
// roots: the second difference of the extended-precision level across an
// interval is its second derivative somewhere inside, which the bound must
// not fall short of. Over an interval holding a zero on the unit circle (a
// level of minus infinity) no bound exists.
TEST(QuickLevel, CurvatureBoundHoldsOverEveryInterval) {
  for (const Case& c : kCases) {
    const Designed d = Design(c.spec);
    const std::vector<FactoredSection> f = FactorSections(RealiseSecondOrderSections(d.cascade));
    const QuickCascade quick = MakeQuickCascade(f);
    const std::vector<long double> grid = FeatureGrid(f, 0, std::numbers::pi_v<long double>, 512);
    size_t bounded = 0;
    for (size_t i = 0; i + 1 < grid.size(); ++i) {
      const long double a = grid[i], b = grid[i + 1], h = (b - a) / 2;
      const double m = QuickCurvatureBound(quick, a, b);
      if (!std::isfinite(m) || h < 1e-6) continue;
      ++bounded;
      const long double la = CascadeLevelDb(f, a), lm = CascadeLevelDb(f, a + h), lb = CascadeLevelDb(f, b);
      // The extended evaluations' own rounding, magnified by 1 / h^2.
      const long double slack = 1e-13L * (std::fabs(la) + std::fabs(lm) + std::fabs(lb) + 1) / (h * h);
      ASSERT_LE(std::fabs(la - 2 * lm + lb) / (h * h), m + slack)
          << c.name << " at " << static_cast<double>(a);
    }
    EXPECT_GT(bounded, 100u) << c.name;
  }
  const Designed e = Design(MakeSpec(LowPass, Elliptic, 48000, 1000, 2000, 0, 0, 1, 80));
  const QuickCascade quick = MakeQuickCascade(FactorSections(RealiseSecondOrderSections(e.cascade)));
  EXPECT_FALSE(std::isfinite(QuickCurvatureBound(quick, 0, std::numbers::pi_v<long double>)));
}

}  // namespace
