// The router: which routine runs with which edges, and the failures that
// end a design ("Error!!") with the cascade released.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DesignFixture.h"
#include "design/DesignRoutines.h"
#include "design/SecondOrderSections.h"
#include "design/Stability.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

TEST(RunDesignRoutine, LowPassTakesTheSmallerEdgeAsPassEdge) {
  const Designed forward = Design(LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80);
  const Designed swapped = Design(LowPass, Butterworth, 48000, 2000, 1000, 0, 0, 1, 80);
  EXPECT_EQ(forward.Sections().b, swapped.Sections().b);
  EXPECT_EQ(forward.Sections().a, swapped.Sections().a);
  EXPECT_EQ(forward.spec.order, 15);
}

// Each band type sorts the pairs: band-pass passes max(f1,f2)..min(f3,f4),
// band-stop min(f1,f2)..max(f3,f4).
TEST(RunDesignRoutine, BandEdgesAreSortedWithinEachPair) {
  for (const int32_t family : kFamilyCodes) {
    const Designed pass = Design(BandPass, family, 48000, 1000, 500, 4000, 2000, 1, 60);
    Cascade direct;
    int32_t order = 0;
    const DesignEdges edges{.fs = 48000, .pass = 1000, .stop = 500, .passHigh = 2000, .stopHigh = 4000};
    const DesignLevels levels{.apass = 1, .astop = 60};
    FamilyRoutine(family)(direct, order, BandPass, edges, levels);
    EXPECT_EQ(pass.Sections().b, direct.sections.b) << family;
    EXPECT_EQ(pass.Sections().a, direct.sections.a) << family;
    EXPECT_EQ(pass.spec.order, order);

    // Pass edges 500 and 4000 Hz: at most 1 dB down there (exactly 1 dB
    // except for Chebyshev II, whose equiripple band is the stop band).
    const Designed stop = Design(BandStop, family, 48000, 1000, 500, 4000, 2000, 1, 40);
    EXPECT_GE(stop.Db(500), -1.0 - kDbTolerance) << family;
    EXPECT_GE(stop.Db(4000), -1.0 - kDbTolerance) << family;
    EXPECT_LE(stop.Db(1500), -40.0) << family;
  }
}

TEST(RunDesignRoutine, NoRoutineForUnknownCodesTouchesNothing) {
  const struct {
    int32_t type, family;
  } cases[] = {{LowPass, 11}, {LowPass, 16}, {BandPass, 0}, {0, Butterworth}, {5, Elliptic}};
  for (const auto& c : cases) {
    Designed d = Design(LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80);
    const SectionSet before = d.Sections();
    d.spec.order = 1234;
    EXPECT_FALSE(RunDesignRoutine(d.cascade, d.spec, c.type, c.family));
    EXPECT_EQ(d.spec.order, 1234);
    EXPECT_TRUE(d.cascade.cascadeAllocated);
    EXPECT_EQ(d.Sections().b, before.b);
    EXPECT_EQ(d.Sections().a, before.a);
    EXPECT_EQ(RealiseSecondOrderSections(d.cascade).size(), 8u);
  }
}

// A failed design leaves no cascade behind: no arrays, no sections to run.
void ExpectFailure(const FilterSpec& spec) {
  Designed d = Design(LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80);
  d.spec = spec;
  EXPECT_THROW(RunDesignRoutine(d.cascade, d.spec, spec.responseType, spec.family), DesignFailure)
      << spec.responseType << "/" << spec.family;
  EXPECT_FALSE(d.cascade.cascadeAllocated);
  EXPECT_TRUE(d.Sections().b.empty());
  EXPECT_TRUE(d.Sections().a.empty());
  EXPECT_TRUE(RealiseSecondOrderSections(d.cascade).empty());
}

// f4 below f1 passes validation; the band-pass's high pass edge min(f3, f4)
// then lies below its stop low edge, which maps inside the pass band:
// Butterworth's order estimate is below -1, the others' are not numbers.
TEST(RunDesignRoutine, AStopEdgeInsideThePassBandFails) {
  for (const int32_t family : kFamilyCodes) {
    ExpectFailure(MakeSpec(BandPass, family, 48000, 1000, 1500, 2000, 800, 1, 60));
    ExpectFailure(MakeSpec(BandStop, family, 48000, 1000, 2000, 4000, 500, 1, 60));
  }
}

// Edges a hair apart give orders far above the cap (or beyond 32 bits).
TEST(RunDesignRoutine, OrdersAboveTheCapFail) {
  for (const int32_t family : {Butterworth, Chebyshev1, Chebyshev2}) {
    ExpectFailure(MakeSpec(LowPass, family, 48000, 1000, 1000.01, 0, 0, 1, 80));
    ExpectFailure(MakeSpec(HighPass, family, 48000, 1000, 1000.000001, 0, 0, 1, 80));
    ExpectFailure(MakeSpec(BandPass, family, 48000, 999.99, 1000, 2000, 4000, 1, 60));
  }
}

// The nome stays below 1 even for k -> 1, so elliptic orders stay small
// however close the edges are. Edges 1e-6 Hz apart are more than the
// prototype's cut series and double coefficients hold: the sections miss the
// pass edge by some 37 dB, and the design is refused (RealisedEdges.h).
TEST(RunDesignRoutine, EllipticOrdersStayBoundedForCloseEdges) {
  for (const int32_t type : {LowPass, HighPass}) {
    FilterSpec spec = MakeSpec(type, Elliptic, 48000, 1000, 1000.000001, 0, 0, 1, 80);
    ExpectFailure(spec);
    Cascade cascade;
    EXPECT_THROW(RunDesignRoutine(cascade, spec, type, Elliptic), DesignFailure);
    EXPECT_GT(spec.order, 20);
    EXPECT_LT(spec.order, 60);
  }
}

// A band-stop whose pass band starts at 0 Hz or ends at fs/2 makes the
// centre parameter +-1, which puts double poles on the unit circle.
TEST(RunDesignRoutine, DegenerateBandStopsFail) {
  for (const int32_t family : kFamilyCodes) {
    ExpectFailure(MakeSpec(BandStop, family, 48000, 0, 1000, 2000, 4000, 1, 60));
    ExpectFailure(MakeSpec(BandStop, family, 48000, 500, 1000, 2000, 24000, 1, 60));
  }
}

// Pass edges close to, but not at, 0 Hz and fs/2 still design.
TEST(RunDesignRoutine, BandStopsNearTheEdgesStillDesign) {
  for (const int32_t family : kFamilyCodes) {
    const Designed d = Design(BandStop, family, 48000, 10, 1000, 2000, 23990, 1, 60);
    EXPECT_GE(d.Db(0), -1.0 - kDbTolerance) << family;
    EXPECT_GE(d.Db(24000), -1.0 - kDbTolerance) << family;
    EXPECT_LE(d.Db(1500), -60.0) << family;
  }
}

// Their refusal says so: the pass band reaches 0 Hz or fs/2.
TEST(RunDesignRoutine, DegenerateBandStopsSayWhy) {
  for (const int32_t family : kFamilyCodes)
    for (const FilterSpec& typed : {MakeSpec(BandStop, family, 48000, 0, 1000, 2000, 4000, 1, 60),
                                    MakeSpec(BandStop, family, 48000, 500, 1000, 2000, 24000, 1, 60)}) {
      Cascade cascade;
      FilterSpec spec = typed;
      try {
        RunDesignRoutine(cascade, spec, BandStop, family);
        ADD_FAILURE() << family << " designed";
      } catch (const DesignFailure& failure) {
        EXPECT_EQ(failure.refusal.check, RefusalCheck::BandCentre) << family << ": " << failure.refusal.text;
      }
    }
}

TEST(RunDesignRoutine, NonFiniteInputsFail) {
  ExpectFailure(
      MakeSpec(LowPass, Butterworth, std::numeric_limits<double>::infinity(), 1000, 2000, 0, 0, 1, 80));
  ExpectFailure(
      MakeSpec(LowPass, Chebyshev2, 48000, 1000, 2000, 0, 0, 1, std::numeric_limits<double>::infinity()));
  ExpectFailure(MakeSpec(BandPass, Elliptic, 48000, std::nan(""), 1000, 2000, 4000, 1, 60));
}

// Orders below the cap are not refused for their order: a 104th-order
// design runs; one of more than 500 is designed and then refused because
// double precision cannot run it (RoundingNoiseTest.cpp).
TEST(RunDesignRoutine, HighOrdersBelowTheCapDesign) {
  const Designed d = Design(LowPass, Butterworth, 48000, 1000, 1100, 0, 0, 1, 80);
  EXPECT_EQ(d.spec.order, 104);
  EXPECT_EQ(RealiseSecondOrderSections(d.cascade).size(), static_cast<size_t>(d.Sections().lastSection + 1));
  FilterSpec steep = MakeSpec(LowPass, Butterworth, 48000, 1000, 1010, 0, 0, 1, 80);
  ExpectFailure(steep);
  Cascade cascade;
  EXPECT_THROW(RunDesignRoutine(cascade, steep, LowPass, Butterworth), DesignFailure);
  EXPECT_GT(steep.order, 500);
  EXPECT_LE(steep.order, 1000);
}

}  // namespace
