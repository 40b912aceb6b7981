// Butterworth and Chebyshev low-pass and high-pass designs: orders, levels
// at the edges and the mirror relation between the two response types.
#include <gtest/gtest.h>

#include <cmath>

#include "DesignFixture.h"
#include "design/Validation.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

Designed DesignLowPass(int32_t family, double fs = 48000, double fp = 1000, double fst = 2000,
                       double astop = 80) {
  return Design(ResponseCode::LowPass, family, fs, fp, fst, 0, 0, 1, astop);
}

TEST(LowHighDesign, DefaultButterworthLowPass) {
  const Designed d = DesignLowPass(Butterworth);
  EXPECT_EQ(d.spec.order, 15);
  EXPECT_EQ(d.Sections().lastSection, 7);
  EXPECT_EQ(d.Sections().b.size(), 40u);
  EXPECT_NEAR(d.Db(1000), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(2000), -85.0, 0.05);
  EXPECT_NEAR(d.Db(0), 0.0, kDbTolerance);
}

TEST(LowHighDesign, ChebyshevOneLowPassRipplesBetweenZeroAndMinusOneDb) {
  const Designed d = DesignLowPass(Chebyshev1);
  EXPECT_EQ(d.spec.order, 9);
  for (double f = 0; f <= 1000; f += 10) {
    EXPECT_LE(d.Db(f), kDbTolerance) << f;
    EXPECT_GE(d.Db(f), -1.0 - kDbTolerance) << f;
  }
  EXPECT_NEAR(d.Db(0), 0.0, kDbTolerance);  // odd order
  EXPECT_NEAR(d.Db(1000), -1.0, kDbTolerance);
  EXPECT_LE(d.Db(2000), -80.0);
}

TEST(LowHighDesign, ChebyshevOneEvenOrderStartsAtTheRippleFloor) {
  const Designed d = DesignLowPass(Chebyshev1, 44100);
  EXPECT_EQ(d.spec.order, 8);
  EXPECT_NEAR(d.Db(0), -1.0, kDbTolerance);
  EXPECT_DOUBLE_EQ(d.Sections().b[0], 1.0 / std::sqrt(1.0 + (std::pow(10.0, 0.1) - 1.0)));
}

TEST(LowHighDesign, ChebyshevTwoLowPassMeetsTheStopEdgeExactly) {
  const Designed d = DesignLowPass(Chebyshev2);
  EXPECT_EQ(d.spec.order, 9);
  EXPECT_NEAR(d.Db(2000), -80.0, kDbTolerance);
  EXPECT_NEAR(d.Db(1000), -0.08, 0.005);
  for (double f = 2000; f <= 24000; f += 250) EXPECT_LE(d.Db(f), -80.0 + kDbTolerance) << f;
}

TEST(LowHighDesign, HighPassCases) {
  const Designed butterworth = Design(HighPass, Butterworth, 48000, 2000, 1000, 0, 0, 1, 80);
  EXPECT_EQ(butterworth.spec.order, 15);
  EXPECT_NEAR(butterworth.Db(2000), -1.0, kDbTolerance);
  EXPECT_NEAR(butterworth.Db(24000), 0.0, kDbTolerance);
  // The edges may be entered in either order.
  const Designed swapped = Design(HighPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80);
  EXPECT_EQ(swapped.Sections().b, butterworth.Sections().b);
  EXPECT_EQ(swapped.Sections().a, butterworth.Sections().a);

  EXPECT_EQ(Design(HighPass, Chebyshev1, 48000, 2000, 1000, 0, 0, 1, 80).spec.order, 9);
  const Designed chebyshev2 = Design(HighPass, Chebyshev2, 48000, 2000, 1000, 0, 0, 1, 80);
  EXPECT_EQ(chebyshev2.spec.order, 9);
  EXPECT_NEAR(chebyshev2.Db(1000), -80.0, kDbTolerance);
}

// A high-pass design is the low-pass design for the edges mirrored at fs/4
// (fs/2 - f) with b1 and a1 negated.
TEST(LowHighDesign, HighPassMirrorsTheLowPass) {
  for (const int32_t family : {Butterworth, Chebyshev1, Chebyshev2}) {
    const Designed high = Design(HighPass, family, 48000, 2000, 1000, 0, 0, 1, 80);
    const Designed low = Design(LowPass, family, 48000, 22000, 23000, 0, 0, 1, 80);
    ASSERT_EQ(high.spec.order, low.spec.order) << family;
    const SectionSet& h = high.Sections();
    const SectionSet& l = low.Sections();
    ASSERT_EQ(h.b.size(), l.b.size());
    for (size_t i = 0; i < h.b.size(); ++i) {
      const double sign = i % 5 == 1 ? -1.0 : 1.0;
      EXPECT_NEAR(h.b[i], sign * l.b[i], 1e-9 * (1.0 + std::fabs(l.b[i]))) << family << " b" << i;
      EXPECT_NEAR(h.a[i], sign * l.a[i], 1e-9 * (1.0 + std::fabs(l.a[i]))) << family << " a" << i;
    }
  }
}

// A stop edge at fs/2 gives a huge but finite pre-warped stop edge and a
// first-order filter; for Chebyshev II its pole lies a hair inside z = -1.
TEST(LowHighDesign, StopEdgeAtHalfTheRateGivesOrderOne) {
  for (const int32_t family : {Butterworth, Chebyshev1, Chebyshev2}) {
    const Designed d = DesignLowPass(family, 48000, 1000, 24000);
    EXPECT_EQ(d.spec.order, 1) << family;
    EXPECT_EQ(d.Sections().lastSection, 0);
  }
  EXPECT_NEAR(DesignLowPass(Chebyshev2, 48000, 1000, 24000).Db(24000), -80.0, 0.01);
  EXPECT_NEAR(DesignLowPass(Butterworth, 48000, 1000, 24000).Db(1000), -1.0, kDbTolerance);
}

// A pass edge of 0 Hz (low-pass) or a stop edge of 0 Hz (high-pass) gives
// order 0: one gain section of the family's even-order gain.
TEST(LowHighDesign, ZeroHertzEdgeGivesOneGainSection) {
  const double rippleFloor = std::pow(10.0, -1.0 / 20.0);
  struct Case {
    int32_t type, family;
    double gain;
  };
  const Case cases[] = {{LowPass, Butterworth, 1.0},         {LowPass, Chebyshev1, rippleFloor},
                        {LowPass, Chebyshev2, 1.0},          {HighPass, Butterworth, 1.0},
                        {HighPass, Chebyshev1, rippleFloor}, {HighPass, Chebyshev2, 1.0}};
  // The routines' order-0 gain sections; the specifications themselves
  // leave nothing to filter and are invalid.
  for (const Case& c : cases) {
    FilterSpec spec = MakeSpec(c.type, c.family, 48000, 0, 2000, 0, 0, 1, 80);
    Cascade cascade;
    ASSERT_TRUE(RunRoutineUnchecked(cascade, spec, c.type, c.family));
    const SectionSet& set = cascade.sections;
    EXPECT_EQ(spec.order, 0);
    EXPECT_EQ(set.lastSection, 0);
    EXPECT_NEAR(set.b[0], c.gain, 1e-15) << c.type << "/" << c.family;
    EXPECT_EQ(set.a, (std::vector<double>{1, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<double>(set.b.begin() + 1, set.b.end())), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_FALSE(ValidateSpec(spec, c.type));
  }
}

// Section 0 carries the odd real pole (first order), every other section
// one pole pair (second order); all have a0 = 1.
TEST(LowHighDesign, SectionLayout) {
  const Designed d = DesignLowPass(Butterworth);
  const SectionSet& s = d.Sections();
  for (int32_t j = 0; j <= s.lastSection; ++j) {
    const size_t base = static_cast<size_t>(j) * 5;
    EXPECT_EQ(s.a[base], 1.0);
    EXPECT_EQ(s.b[base + 3], 0.0);
    EXPECT_EQ(s.b[base + 4], 0.0);
    EXPECT_EQ(s.a[base + 3], 0.0);
    EXPECT_EQ(s.a[base + 4], 0.0);
    if (j == 0) {
      EXPECT_EQ(s.b[2], 0.0);
      EXPECT_EQ(s.a[2], 0.0);
    } else {
      EXPECT_NE(s.a[base + 2], 0.0);
    }
  }
}

}  // namespace
