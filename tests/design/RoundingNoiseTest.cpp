// The refusal of cascades double precision cannot run: the rounding noise
// estimate against what the sections make as they run, and the rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DesignFixture.h"
#include "NoiseProbe.h"
#include "design/DesignRoutines.h"
#include "design/RoundingNoise.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

double Db(double ratio) { return 20.0 * std::log10(ratio); }

// The sections of a low-pass design straight from its routine (so also of
// a design the router refuses).
std::vector<Biquad> LowPassSections(int32_t family, double fp, double fst, int32_t& order) {
  Cascade cascade;
  const DesignEdges edges{48000, fp, fst, 0, 0};
  const DesignLevels levels{1, 80};
  FamilyRoutine(family)(cascade, order, LowPass, edges, levels);
  return RealiseSecondOrderSections(cascade);
}

// The estimate follows the measured noise within a few dB, from designs far
// below the rule's levels to ones that blow up.
TEST(RoundingNoise, EstimateFollowsTheNoiseTheSectionsMake) {
  struct Case {
    int32_t family;
    double fp, fst;
    int32_t order;
  };
  for (const Case c : {Case{Butterworth, 1000, 1100, 104}, Case{Butterworth, 1000, 1070, 146},
                       Case{Chebyshev1, 10000, 10070, 77}, Case{Chebyshev1, 10000, 10050, 91},
                       Case{Butterworth, 10000, 10200, 366}}) {
    int32_t order = 0;
    const std::vector<Biquad> biquads = LowPassSections(c.family, c.fp, c.fst, order);
    EXPECT_EQ(order, c.order);
    const double estimate = Db(EstimatedRoundingNoise(biquads));
    const double measured = Db(probe::MeasuredNoise(biquads, 14, 5));
    EXPECT_NEAR(estimate, measured, 6.0) << c.family << " " << c.fp << "/" << c.fst;
  }
}

TEST(RoundingNoise, AllowedLevelIsTheStopBandOrMinus100Db) {
  EXPECT_DOUBLE_EQ(AllowedRoundingNoise(60), 1e-3);
  EXPECT_DOUBLE_EQ(AllowedRoundingNoise(100), 1e-5);
  EXPECT_DOUBLE_EQ(AllowedRoundingNoise(140), 1e-5);
  EXPECT_EQ(EstimatedRoundingNoise({}), 0.0);
}

// The router's rule: the 104th-order Butterworth low-pass runs, the
// 366th-order one and a 144th-order Chebyshev I are refused like an
// unstable design (cascade released), with their estimated orders shown.
TEST(RoundingNoise, CascadesDoublePrecisionCannotRunAreRefused) {
  struct Case {
    int32_t family;
    double fp, fst;
    int32_t order;
    bool runs;
  };
  for (const Case c : {Case{Butterworth, 1000, 1100, 104, true}, Case{Butterworth, 10000, 10200, 366, false},
                       Case{Chebyshev1, 10000, 10020, 144, false}, Case{Butterworth, 1000, 2000, 15, true}}) {
    Cascade cascade;
    FilterSpec spec = MakeSpec(LowPass, c.family, 48000, c.fp, c.fst, 0, 0, 1, 80);
    if (c.runs) {
      EXPECT_TRUE(RunDesignRoutine(cascade, spec, LowPass, c.family));
      EXPECT_TRUE(cascade.cascadeAllocated);
    } else {
      EXPECT_THROW(RunDesignRoutine(cascade, spec, LowPass, c.family), DesignFailure);
      EXPECT_FALSE(cascade.cascadeAllocated);
    }
    EXPECT_EQ(spec.order, c.order);
  }
}

// The level asked for decides: sections about 86 dB below the pass band
// in noise serve a 60 dB stop band, not a 120 dB one (the rule then
// demands -100 dB).
TEST(RoundingNoise, TheQuietestLevelAskedForDecides) {
  int32_t order = 0;
  const std::vector<Biquad> biquads = LowPassSections(Butterworth, 1000, 1058, order);
  EXPECT_NEAR(Db(EstimatedRoundingNoise(biquads)), -86, 3);
  EXPECT_TRUE(IsQuietEnough(biquads, 60));
  EXPECT_FALSE(IsQuietEnough(biquads, 120));
}

}  // namespace
