// The typed edges checked on the sections as rounded to double.
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "design/RealisedEdges.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

// Every family and type of the earlier facts meets its edges as rounded.
TEST(RealisedEdges, OrdinaryDesignsMeetTheirEdges) {
  for (const int32_t family : kFamilyCodes) {
    const Designed low = Design(LowPass, family, 48000, 1000, 2000, 0, 0, 1, 80);
    EXPECT_TRUE(MeetsTypedEdges(RealiseSecondOrderSections(low.cascade), LowPass, {48000, 1000, 2000, 0, 0},
                                {1, 80}));
    const Designed band = Design(BandPass, family, 48000, 500, 1000, 2000, 4000, 1, 60);
    EXPECT_TRUE(MeetsTypedEdges(RealiseSecondOrderSections(band.cascade), BandPass,
                                {48000, 1000, 500, 2000, 4000}, {1, 60}));
  }
}

// Sections that lose 0.1 dB of gain miss the pass edge; levels asked beyond
// what the design reaches miss the stop edge.
TEST(RealisedEdges, SectionsThatMissAnEdgeAreFound) {
  const Designed d = Design(LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80);
  std::vector<Biquad> biquads = RealiseSecondOrderSections(d.cascade);
  const DesignEdges edges{48000, 1000, 2000, 0, 0};
  ASSERT_TRUE(MeetsTypedEdges(biquads, LowPass, edges, {1, 80}));
  EXPECT_FALSE(MeetsTypedEdges(biquads, LowPass, edges, {1, 86}));
  for (double* tap : {&biquads[1].b0, &biquads[1].b1, &biquads[1].b2}) *tap *= 0.988;
  EXPECT_FALSE(MeetsTypedEdges(biquads, LowPass, edges, {1, 80}));
}

// A high-pass whose stop edge lies 5.5e-12 Hz below its pass edge gets its
// exact order 64, but double precision cannot resolve such a transition: as
// rounded, the pass edge is 31.8 dB down. The design is refused.
TEST(RealisedEdges, TransitionsNarrowerThanDoublesResolveAreRefused) {
  Cascade cascade;
  FilterSpec spec = MakeSpec(HighPass, Elliptic, 48000, 1000 - 5.5e-12, 1000, 0, 0, 1, 60);
  EXPECT_THROW(RunDesignRoutine(cascade, spec, HighPass, Elliptic), DesignFailure);
  EXPECT_FALSE(cascade.cascadeAllocated);
  EXPECT_EQ(spec.order, 64);
}

}  // namespace
