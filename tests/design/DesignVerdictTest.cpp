// Verdicts on specifications at the edges of what double precision runs:
// every "ok" meets what was typed and runs, every refusal says which check
// refused it. The cases are ones that were once judged wrongly: designs that
// blew up as they ran or missed their edges while reported ok, gain
// sections for specifications that leave nothing to filter, a pole on the
// unit circle, band edges out of order, and designs that run cleanly but
// were refused.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "DesignFixture.h"
#include "NoiseProbe.h"
#include "design/RoundingNoise.h"
#include "design/SecondOrderSections.h"
#include "design/SectionFactors.h"
#include "design/Validation.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

enum class Verdict { Ok, Invalid, Failed };

struct Case {
  const char* name;
  int32_t type, family;
  double fs, f1, f2, f3, f4, apass, astop;
  Verdict verdict;
  RefusalCheck check;  // of a refusal
  int32_t order;       // of an "ok" (0: not asserted)
};

const Case kCases[] = {
    {"narrow low cheby1 whose audio exploded", LowPass, Chebyshev1, 192000, 26.403821886519147,
     26.53584099595174, 0, 0, 0.17486549639716764, 39.11160338468714, Verdict::Failed,
     RefusalCheck::RoundingNoise, 0},
    {"pass edge at 0 Hz", LowPass, Butterworth, 48000, 0, 1000, 0, 0, 1, 60, Verdict::Invalid,
     RefusalCheck::NothingToFilter, 0},
    {"high-pass stop edge at 0 Hz", HighPass, Elliptic, 48000, 0, 1000, 0, 0, 1, 60, Verdict::Invalid,
     RefusalCheck::NothingToFilter, 0},
    {"stop edge exactly at fs/2", LowPass, Chebyshev1, 26976, 6744, 13488, 0, 0, 1, 80, Verdict::Ok,
     RefusalCheck::None, 1},
    {"sub-hertz cheby1 at 768 kHz that rose 5 dB at DC", LowPass, Chebyshev1, 768000, 0.7398455500706229,
     0.73991953462563, 0, 0, 0.24546757928330704, 86.90159655305527, Verdict::Failed,
     RefusalCheck::RoundingNoise, 0},
    {"band-stop with a pole on the unit circle", BandStop, Elliptic, 352800, 1242.0650832172262,
     14703.641950786123, 14706.58267917628, 176399.9998236, 0.030229137886217002, 20.86089869854103,
     Verdict::Failed, RefusalCheck::PoleRadius, 0},
    {"band-pass with f4 below f2", BandPass, Butterworth, 48000, 500, 1000, 2000, 800, 1, 80,
     Verdict::Invalid, RefusalCheck::Parameter, 0},
    {"narrow band-pass at 40 Hz", BandPass, Chebyshev1, 88200, 39.8, 40, 40.1, 40.3, 1, 100, Verdict::Ok,
     RefusalCheck::None, 6},
    {"low-pass 10/20 Hz at 192 kHz, 100 dB", LowPass, Butterworth, 192000, 10, 20, 0, 0, 0.5, 100,
     Verdict::Ok, RefusalCheck::None, 19},
    {"low-pass 10/20 Hz at 192 kHz, 99 dB", LowPass, Butterworth, 192000, 10, 20, 0, 0, 0.5, 99, Verdict::Ok,
     RefusalCheck::None, 18},
    {"order far above the cap", LowPass, Chebyshev1, 48000, 1000, 1000.0001, 0, 0, 1, 200, Verdict::Failed,
     RefusalCheck::Order, 0},
    {"Astop beyond double precision", LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 1e6, Verdict::Failed,
     RefusalCheck::Order, 0},
    {"the default design", LowPass, Butterworth, 48000, 1000, 2000, 0, 0, 1, 80, Verdict::Ok,
     RefusalCheck::None, 15},
};

struct Outcome {
  Verdict verdict = Verdict::Ok;
  Refusal refusal;
  Cascade cascade;
  FilterSpec spec;
};

Outcome Judge(const Case& c) {
  Outcome o;
  o.spec = MakeSpec(c.type, c.family, c.fs, c.f1, c.f2, c.f3, c.f4, c.apass, c.astop);
  if (const auto invalid = FindInvalidParameter(o.spec, c.type)) {
    o.verdict = Verdict::Invalid;
    o.refusal = *invalid;
    return o;
  }
  try {
    RunDesignRoutine(o.cascade, o.spec, c.type, c.family);
  } catch (const InvalidSpecification& e) {
    o.verdict = Verdict::Invalid;
    o.refusal = e.refusal;
  } catch (const DesignFailure& e) {
    o.verdict = Verdict::Failed;
    o.refusal = e.refusal;
  }
  return o;
}

TEST(DesignVerdict, EveryCaseGetsItsVerdictAndEveryRefusalItsReason) {
  for (const Case& c : kCases) {
    const Outcome o = Judge(c);
    EXPECT_EQ(o.verdict, c.verdict) << c.name << ": " << o.refusal.text;
    if (c.verdict == Verdict::Ok) {
      EXPECT_TRUE(o.cascade.cascadeAllocated) << c.name;
      if (c.order != 0) {
        EXPECT_EQ(o.spec.order, c.order) << c.name;
      }
      continue;
    }
    EXPECT_EQ(o.refusal.check, c.check) << c.name << ": " << o.refusal.text;
    EXPECT_FALSE(o.refusal.text.empty()) << c.name;
    EXPECT_FALSE(o.cascade.cascadeAllocated) << c.name;
  }
}

// Level in dB of the biquads at f, evaluated directly in extended precision.
double LevelDb(const std::vector<Biquad>& biquads, double f, double fs) {
  using C = std::complex<long double>;
  const long double w = 2 * std::numbers::pi_v<long double> * f / fs;
  const C z1(std::cos(w), -std::sin(w));
  C h(1, 0);
  for (const Biquad& q : biquads)
    h *= (C(q.b0) + z1 * (C(q.b1) + z1 * C(q.b2))) / (C(1) + z1 * (C(q.a1) + z1 * C(q.a2)));
  return static_cast<double>(20 * std::log10(std::abs(h)));
}

// Each "ok" of the table runs: finite, quiet within the allowed level and
// near its noise figure, and at its typed edges as typed.
TEST(DesignVerdict, EveryOkRunsAndMeetsItsEdges) {
  for (const Case& c : kCases) {
    if (c.verdict != Verdict::Ok) continue;
    const Outcome o = Judge(c);
    ASSERT_EQ(o.verdict, Verdict::Ok) << c.name;
    const std::vector<Biquad> biquads = RealiseSecondOrderSections(o.cascade);
    const double noise = probe::MeasuredNoise(biquads);
    ASSERT_TRUE(std::isfinite(noise)) << c.name;
    EXPECT_LE(noise, AllowedRoundingNoise(c.astop)) << c.name;
    // Near the figure once the slowest pole has settled within the run.
    if (8.0L / OutermostPole(FactorSections(biquads)).gap < (1 << 15)) {
      EXPECT_NEAR(20 * std::log10(noise), 20 * std::log10(EstimatedRoundingNoise(biquads)), 6.0) << c.name;
    }
    // The typed edges by their roles: the lower of f1, f2 is the pass edge
    // of a low-pass and a band-stop, the stop edge otherwise; f3, f4 the
    // other way round.
    const double low = std::min(c.f1, c.f2), high = std::max(c.f1, c.f2);
    const double upperLow = std::min(c.f3, c.f4), upperHigh = std::max(c.f3, c.f4);
    const bool lowerIsPass = c.type == LowPass || c.type == BandStop;
    std::vector<double> pass = {lowerIsPass ? low : high}, stop = {lowerIsPass ? high : low};
    if (c.type == BandPass) pass.push_back(upperLow), stop.push_back(upperHigh);
    if (c.type == BandStop) pass.push_back(upperHigh), stop.push_back(upperLow);
    for (const double f : pass) {
      EXPECT_GE(LevelDb(biquads, f, c.fs), -(c.apass + 0.01)) << c.name << " at " << f;
      EXPECT_LE(LevelDb(biquads, f, c.fs), 0.01) << c.name << " at " << f;
    }
    for (const double f : stop)
      EXPECT_LE(LevelDb(biquads, f, c.fs), -(c.astop - 0.01)) << c.name << " at " << f;
  }
}

}  // namespace
