// Elliptic designs: orders from the nome, levels at the edges, unnormalised
// coefficients.
#include <gtest/gtest.h>

#include <cmath>

#include "DesignFixture.h"
#include "design/Validation.h"

namespace {

using namespace ResponseCode;
using FamilyCode::Elliptic;

TEST(EllipticDesign, LowPass) {
  const Designed d = Design(LowPass, Elliptic, 48000, 1000, 2000, 0, 0, 1, 80);
  EXPECT_EQ(d.spec.order, 6);
  EXPECT_EQ(d.Sections().lastSection, 3);
  EXPECT_NEAR(d.Db(0), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(1000), -1.0, kDbTolerance);
  for (double f = 0; f <= 1000; f += 10) EXPECT_GE(d.Db(f), -1.0 - kDbTolerance) << f;
  for (double f = 2000; f <= 24000; f += 20) EXPECT_LE(d.Db(f), -87.0) << f;
}

TEST(EllipticDesign, LowPassOddOrderHasUnitGainAtDc) {
  const Designed d = Design(LowPass, Elliptic, 48000, 1000, 2000, 0, 0, 1, 30);
  EXPECT_EQ(d.spec.order, 3);
  EXPECT_NEAR(d.Db(0), 0.0, kDbTolerance);
  EXPECT_LE(d.Db(2000), -30.0);
}

TEST(EllipticDesign, HighPass) {
  const Designed d = Design(HighPass, Elliptic, 48000, 2000, 1000, 0, 0, 1, 80);
  EXPECT_EQ(d.spec.order, 6);
  EXPECT_NEAR(d.Db(2000), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(24000), -1.0, kDbTolerance);
  for (double f = 0; f <= 1000; f += 10) EXPECT_LE(d.Db(f), -80.0) << f;
}

TEST(EllipticDesign, BandPass) {
  const Designed d = Design(BandPass, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 60);
  EXPECT_EQ(d.spec.order, 4);
  EXPECT_NEAR(d.Db(1000), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(2000), -1.0, kDbTolerance);
  for (double f = 0; f <= 500; f += 5) EXPECT_LE(d.Db(f), -72.9) << f;
  for (double f = 4000; f <= 24000; f += 20) EXPECT_LE(d.Db(f), -72.9) << f;
}

TEST(EllipticDesign, BandStop) {
  const Designed d = Design(BandStop, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 40);
  EXPECT_EQ(d.spec.order, 3);
  EXPECT_EQ(d.Sections().lastSection, 1);
  EXPECT_NE(d.Sections().a[2], 0.0);  // section 0 is the second-order real-pole section
  EXPECT_NEAR(d.Db(0), 0.0, kDbTolerance);
  EXPECT_NEAR(d.Db(500), -1.0, kDbTolerance);
  EXPECT_NEAR(d.Db(4000), -1.0, kDbTolerance);
  for (double f = 1000; f <= 2000; f += 5) EXPECT_LE(d.Db(f), -49.8) << f;
}

// The coefficients are not normalised: a0 > 1 in every section except the
// pure gain section 0 of an even order.
TEST(EllipticDesign, DenominatorsAreUnnormalised) {
  const FilterSpec specs[] = {MakeSpec(LowPass, Elliptic, 48000, 1000, 2000, 0, 0, 1, 80),
                              MakeSpec(LowPass, Elliptic, 48000, 1000, 2000, 0, 0, 1, 30),
                              MakeSpec(HighPass, Elliptic, 48000, 2000, 1000, 0, 0, 1, 80),
                              MakeSpec(BandPass, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 60),
                              MakeSpec(BandStop, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 40)};
  for (const FilterSpec& spec : specs) {
    const Designed d = Design(spec);
    const SectionSet& s = d.Sections();
    const bool even = d.spec.order % 2 == 0;
    for (int32_t j = 0; j <= s.lastSection; ++j) {
      const double a0 = s.a[static_cast<size_t>(j) * 5];
      if (j == 0 && even)
        EXPECT_EQ(a0, 1.0);
      else
        EXPECT_GT(a0, 1.0) << spec.responseType << " section " << j;
    }
  }
}

// A stop edge at fs/2 makes k tiny; the nome keeps its precision and the
// design is first order rather than order 0.
TEST(EllipticDesign, StopEdgeAtHalfTheRateGivesOrderOne) {
  const Designed d = Design(LowPass, Elliptic, 48000, 1000, 24000, 0, 0, 1, 80);
  EXPECT_EQ(d.spec.order, 1);
  EXPECT_NEAR(d.Db(0), 0.0, kDbTolerance);
  EXPECT_NEAR(d.Db(1000), -1.0, 0.01);
  EXPECT_LT(d.Db(24000), -80.0);
}

// A pass edge (low-pass) or stop edge (high-pass) of 0 Hz gives k = 0 and
// one gain section 10^(-apass/20).
// The routine's order-0 gain section; the specification itself leaves
// nothing to filter and is invalid.
TEST(EllipticDesign, ZeroHertzEdgeGivesOneGainSection) {
  for (const int32_t type : {LowPass, HighPass}) {
    FilterSpec spec = MakeSpec(type, Elliptic, 48000, 0, 2000, 0, 0, 1, 80);
    Cascade cascade;
    ASSERT_TRUE(RunRoutineUnchecked(cascade, spec, type, Elliptic));
    EXPECT_EQ(spec.order, 0);
    EXPECT_EQ(cascade.sections.lastSection, 0);
    EXPECT_NEAR(cascade.sections.b[0], std::pow(10.0, -1.0 / 20.0), 1e-15);
    EXPECT_EQ(cascade.sections.a[0], 1.0);
    EXPECT_FALSE(ValidateSpec(spec, type));
  }
}

}  // namespace
