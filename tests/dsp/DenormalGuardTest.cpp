#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <vector>

#include "FloatingPointMode.h"
#include "RandomCascade.h"
#include "dsp/BiquadFilter.h"
#include "dsp/BiquadKernel.h"
#include "dsp/DenormalGuard.h"

namespace {

double Product(double a, double b) {
  volatile double x = a, y = b;  // evaluated at run time, under the current mode
  return x * y;
}

// Every processor: the caller's rounding mode holds inside the guard and after
// it, and subnormal results are flushed inside where the processor can.
TEST(ScopedDenormalsOff, KeepsTheCallersRoundingAndFlushesWhereItCan) {
  const int original = std::fegetround();
  ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
  EXPECT_EQ(std::fpclassify(Product(DBL_MIN, 0.25)), FP_SUBNORMAL);
  {
    const ScopedDenormalsOff guard;
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
    const double inside = Product(DBL_MIN, 0.25);
    if (kFlushModeAvailable) {
      EXPECT_EQ(inside, 0.0);
    } else {
      EXPECT_EQ(std::fpclassify(inside), FP_SUBNORMAL);
    }
  }
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  EXPECT_EQ(std::fpclassify(Product(DBL_MIN, 0.25)), FP_SUBNORMAL);
  std::fesetround(original);
}

// x86: the whole control word comes back, bit for bit.
#if defined(__x86_64__) || defined(__i386__)
TEST(ScopedDenormalsOff, FlushesInsideAndRestoresTheCallersMode) {
  const unsigned int original = _mm_getcsr();
  // A caller's mode with a non-default rounding (toward zero) must come back
  // exactly, not just "FTZ/DAZ cleared".
  const unsigned int caller = (original & ~0x807Fu) | 0x6000u;  // flags cleared too
  _mm_setcsr(caller);
  EXPECT_EQ(std::fpclassify(Product(DBL_MIN, 0.25)), FP_SUBNORMAL);
  const unsigned int before = _mm_getcsr();  // the mode plus any flags raised so far
  {
    const ScopedDenormalsOff guard;
    EXPECT_EQ(_mm_getcsr() & 0x8040u, 0x8040u);
    EXPECT_EQ(Product(DBL_MIN, 0.25), 0.0);
  }
  EXPECT_EQ(_mm_getcsr(), before);
  EXPECT_EQ(before & ~0x3Fu, caller);  // mode bits untouched by the guard's life
  EXPECT_EQ(std::fpclassify(Product(DBL_MIN, 0.25)), FP_SUBNORMAL);
  _mm_setcsr(original);
}
#endif

// The second-order cascade over a tail, with the fast kernel or the plain
// recursion.
bool RunTail(BiquadStates& states, bool fast, int blocks, std::vector<double>& last) {
  return testcascade::TailTurnsSubnormal(
      states,
      [&](double* block, int32_t n) {
        if (fast) {
          RunBiquadCascade(states, block, block, n);
        } else {
          RunBiquadCascadeReference(states, block, block, n);
        }
      },
      blocks, last);
}

// Feedback taps below 1 in magnitude: once the tail falls below the smallest
// normal number every product is flushed, and the sections drain into exact
// zeros.
TEST(ScopedDenormalsOff, DecayingTailEndsInExactZeros) {
  const double taps[BiquadStates::kTaps] = {0.5, 0.3, 0.2, -0.6, 0.2};
  for (const bool fast : {false, true}) {
    BiquadStates states;
    states.Prepare(4);
    for (int32_t s = 0; s < 4; ++s) ASSERT_TRUE(states.Create(s, taps));
    std::vector<double> last;
    EXPECT_FALSE(RunTail(states, fast, 4, last)) << (fast ? "fast" : "reference");
    EXPECT_EQ(last, std::vector<double>(1024, 0.0)) << (fast ? "fast" : "reference");
    for (int32_t s = 0; s < states.Count(); ++s) EXPECT_EQ(states.DelayLine(s), (std::array<double, 3>{}));
  }
}

// Resonant pole pairs of radius 0.9 (|a1| up to 1.8) can keep a flushed
// recursion alive at the bottom of the normal range, but never subnormal:
// the tail stays at silence far below any audible level and never reaches
// the slow path.
TEST(ScopedDenormalsOff, ResonantTailNeverTurnsSubnormal) {
  for (const bool fast : {false, true}) {
    BiquadStates states;
    states.Prepare(8);
    for (int32_t s = 0; s < 8; ++s) {
      const double r = 0.9, w = 0.05 + 0.35 * s;
      const double taps[BiquadStates::kTaps] = {0.4, -0.3, 0.2, -2.0 * r * std::cos(w), r * r};
      ASSERT_TRUE(states.Create(s, taps));
    }
    std::vector<double> last;
    EXPECT_FALSE(RunTail(states, fast, 16, last)) << (fast ? "fast" : "reference");
    for (const double v : last) ASSERT_LT(std::fabs(v), 1e-300);
  }
}

}  // namespace
