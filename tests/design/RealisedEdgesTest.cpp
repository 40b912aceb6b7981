// The typed edges checked on the sections as rounded to double.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "DesignFixture.h"
#include "SeededDesigns.h"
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

// The screened search gives what the refined one gives, miss for miss and
// figure for figure, over seeded designs of every family and type as their
// routines make them (refused ones too), with the levels as designed and
// with the limits moved onto the realised extremes themselves, and a hair
// to either side: the pass band's floor onto its lowest level, the stop
// level onto the highest level of the stop bands.
TEST(RealisedEdges, ScreenedSearchAgreesWithTheRefinedOne) {
  std::mt19937_64 rng(23);
  const auto same = [](double x, double y) { return x == y || (x != x && y != y); };
  int misses = 0, passes = 0, designs = 0;
  for (int n = 0; designs < 80 && n < 1000; ++n) {
    const std::optional<SeededDesign> d = NextSeededDesign(rng, 40);
    if (!d) continue;
    ++designs;
    const auto find = [&](const DesignLevels& levels, ExtremeSearch search) {
      return FindRealisedMiss(d->biquads, d->type, d->edges, levels, search);
    };
    // Limits no level keeps to: the worst miss is the extreme itself.
    const auto lowestPass = find({-1000, -1000}, ExtremeSearch::Refined);
    const auto highestStop = find({1000, 1000}, ExtremeSearch::Refined);
    ASSERT_TRUE(lowestPass && highestStop) << n;
    std::vector<DesignLevels> cases = {{d->spec.apass, d->spec.astop}};
    for (const double nudge : {0.0, 1e-9, -1e-9, 1e-6, -1e-6, 1e-3, -1e-3}) {
      if (lowestPass->passRegion)
        cases.push_back({-lowestPass->levelDb - kPassEdgeToleranceDb + nudge, 1000});
      if (!highestStop->passRegion)
        cases.push_back({1000 - 1e-9, -highestStop->levelDb + kStopEdgeToleranceDb + nudge});
    }
    for (const DesignLevels& levels : cases) {
      const auto screened = find(levels, ExtremeSearch::Screened);
      const auto refined = find(levels, ExtremeSearch::Refined);
      ASSERT_EQ(screened.has_value(), refined.has_value()) << n;
      if (!screened) {
        ++passes;
        continue;
      }
      ++misses;
      EXPECT_EQ(screened->passRegion, refined->passRegion) << n;
      EXPECT_TRUE(same(screened->atHz, refined->atHz) && same(screened->levelDb, refined->levelDb) &&
                  same(screened->limitDb, refined->limitDb) && same(screened->lowHz, refined->lowHz) &&
                  same(screened->highHz, refined->highHz))
          << n;
    }
  }
  EXPECT_EQ(designs, 80);
  // Limits on the extremes give misses and passes to compare.
  EXPECT_GT(misses, 200);
  EXPECT_GT(passes, 200);
}

}  // namespace
