// Butterworth and Chebyshev band-pass and band-stop designs.
#include <gtest/gtest.h>

#include <cmath>

#include "DesignFixture.h"
#include "design/DesignMath.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

// Pass band 1000..2000 Hz, stop edges 500 and 4000 Hz (f1, f2 the lower
// pair, f3, f4 the upper pair).
Designed BandPassCase(int32_t family, double astop = 60) {
  return Design(BandPass, family, 48000, 500, 1000, 2000, 4000, 1, astop);
}
// Pass edges 500 and 4000 Hz, stop band 1000..2000 Hz.
Designed BandStopCase(int32_t family, double astop = 60) {
  return Design(BandStop, family, 48000, 500, 1000, 2000, 4000, 1, astop);
}

TEST(BandDesign, ButterworthBandPass) {
  const Designed d = BandPassCase(Butterworth);
  EXPECT_EQ(d.spec.order, 7);
  EXPECT_EQ(d.Sections().lastSection, 3);
  EXPECT_NEAR(d.Db(1000), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(2000), -1.0, kDbTolerance);
  const double alpha = BandAlpha(48000, 1000, 2000);
  EXPECT_NEAR(d.Db(48000 / (2 * kPi) * std::acos(alpha)), 0.0, kDbTolerance);
  EXPECT_LE(d.Db(500), -60.0);
  EXPECT_LE(d.Db(4000), -60.0);
}

TEST(BandDesign, ChebyshevBandPass) {
  const Designed one = BandPassCase(Chebyshev1);
  EXPECT_EQ(one.spec.order, 5);
  EXPECT_NEAR(one.Db(1000), -1.0, kDbTolerance);
  EXPECT_NEAR(one.Db(2000), -1.0, kDbTolerance);

  const Designed two = BandPassCase(Chebyshev2);
  EXPECT_EQ(two.spec.order, 5);
  EXPECT_NEAR(two.Db(500), -60.0, kDbTolerance);  // the nearer stop edge in prototype terms
  EXPECT_NEAR(two.Db(1000), -0.08, 0.01);
  EXPECT_NEAR(two.Db(2000), -0.08, 0.01);
  EXPECT_LE(two.Db(4000), -60.0);
}

TEST(BandDesign, ButterworthBandStop) {
  const Designed d = BandStopCase(Butterworth);
  EXPECT_EQ(d.spec.order, 7);
  EXPECT_NEAR(d.Db(500), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(4000), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(0), 0.0, kDbTolerance);
  EXPECT_NEAR(d.Db(24000), 0.0, kDbTolerance);
  EXPECT_LE(d.Db(1000), -60.0);
  EXPECT_LE(d.Db(2000), -60.0);
}

TEST(BandDesign, ChebyshevBandStop) {
  const Designed one = BandStopCase(Chebyshev1);
  EXPECT_EQ(one.spec.order, 5);
  EXPECT_NEAR(one.Db(500), -1.0, kDbTolerance);
  EXPECT_NEAR(one.Db(4000), -1.0, kDbTolerance);

  const Designed two = BandStopCase(Chebyshev2);
  EXPECT_EQ(two.spec.order, 5);
  EXPECT_NEAR(two.Db(1000), -60.0, kDbTolerance);
  EXPECT_NEAR(two.Db(0), 0.0, kDbTolerance);
  EXPECT_NEAR(two.Db(24000), 0.0, kDbTolerance);
  for (double f = 1000; f <= 2000; f += 20) EXPECT_LE(two.Db(f), -60.0 + kDbTolerance) << f;
}

// Odd and even orders both meet the specification; an even Chebyshev I
// band-pass keeps the ripple floor 10^(-apass/20) in section 0.
TEST(BandDesign, OddAndEvenOrders) {
  const Designed odd = BandPassCase(Chebyshev1, 30);
  EXPECT_EQ(odd.spec.order, 3);
  EXPECT_NEAR(odd.Db(1000), -1.0, kDbTolerance);
  EXPECT_LE(odd.Db(500), -30.0);
  const Designed even = BandPassCase(Chebyshev1, 41);
  EXPECT_EQ(even.spec.order, 4);
  EXPECT_EQ(even.Sections().lastSection, 2);
  EXPECT_NEAR(even.Db(1000), -1.0, kDbTolerance);
  EXPECT_LE(even.Db(500), -41.0);
  EXPECT_NEAR(even.Sections().b[0], std::pow(10.0, -1.0 / 20.0), 1e-15);
}

// Section 0 of an odd band design is second order; every other section is
// fourth order. The band-pass Butterworth and Chebyshev I numerators are
// u (1 - z^-2)^2, so their b1 and b3 are 0.
TEST(BandDesign, SectionLayout) {
  const Designed d = BandPassCase(Chebyshev1);
  const SectionSet& s = d.Sections();
  EXPECT_EQ(s.b[1], 0.0);
  EXPECT_EQ(s.b[3], 0.0);
  EXPECT_EQ(s.a[3], 0.0);
  EXPECT_NE(s.a[2], 0.0);
  for (int32_t j = 1; j <= s.lastSection; ++j) {
    const size_t base = static_cast<size_t>(j) * 5;
    EXPECT_EQ(s.a[base], 1.0);
    EXPECT_EQ(s.b[base + 1], 0.0);
    EXPECT_EQ(s.b[base + 3], 0.0);
    EXPECT_DOUBLE_EQ(s.b[base + 2], -2.0 * s.b[base]);
    EXPECT_NE(s.a[base + 4], 0.0);
  }
  const Designed stop = BandStopCase(Chebyshev2);
  for (size_t i = 5; i < stop.Sections().b.size(); ++i) EXPECT_NE(stop.Sections().b[i], 0.0) << i;
}

}  // namespace
