// The fourth-order kernel under flushed denormals: a decaying tail drains
// into exact zeros and a resonant one never turns subnormal, in the fast
// kernel as in the plain recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "RandomQuartics.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "bench/fourth_order/FourthOrderKernel.h"
#include "dsp/DenormalGuard.h"

namespace {

// Runs an impulse and then `blocks` - 1 silent blocks of 1024 samples through
// the cascade under the guard; reports whether any output or delay value was
// subnormal and leaves the last block in `last`.
bool RunTail(FourthOrderStates& states, bool fast, int blocks, std::vector<double>& last) {
  const ScopedDenormalsOff guard;
  const int32_t n = 1024;
  std::vector<double> block(n), work(n);
  bool sawSubnormal = false;
  for (int b = 0; b < blocks; ++b) {
    std::fill(block.begin(), block.end(), 0.0);
    if (b == 0) block[0] = 1.0;
    if (fast) {
      RunCascade(states, block.data(), block.data(), n);
    } else {
      RunCascadeReference(states, block.data(), work.data(), n);
    }
    for (const double v : block) sawSubnormal |= std::fpclassify(v) == FP_SUBNORMAL;
    for (int32_t s = 0; s < states.Count(); ++s)
      for (const double d : states.DelayLine(s)) sawSubnormal |= std::fpclassify(d) == FP_SUBNORMAL;
  }
  last = block;
  return sawSubnormal;
}

// Feedback taps below 1 in magnitude: once the tail falls below the smallest
// normal number every product is flushed, and the sections drain into exact
// zeros.
TEST(ScopedDenormalsOff, DecayingTailEndsInExactZeros) {
  const double taps[10] = {0.5, 0.3, 0.2, 0.1, 0.05, 1.0, -0.6, 0.2, -0.05, 0.01};
  for (const bool fast : {false, true}) {
    FourthOrderStates states;
    states.Prepare(4);
    for (int32_t s = 0; s < 4; ++s) ASSERT_TRUE(states.Create(s, taps));
    std::vector<double> last;
    EXPECT_FALSE(RunTail(states, fast, 4, last)) << (fast ? "fast" : "reference");
    EXPECT_EQ(last, std::vector<double>(1024, 0.0)) << (fast ? "fast" : "reference");
    for (int32_t s = 0; s < states.Count(); ++s) EXPECT_EQ(states.DelayLine(s), (std::array<double, 5>{}));
  }
}

// Larger feedback taps (|a1| up to 2) can keep a flushed recursion alive at
// the bottom of the normal range, but never subnormal: the tail stays at
// silence far below any audible level and never reaches the slow path.
TEST(ScopedDenormalsOff, ResonantTailNeverTurnsSubnormal) {
  for (const bool fast : {false, true}) {
    FourthOrderStates states;
    testcascade::FillRandomCascade(states, 8, 42, 0.9);
    std::vector<double> last;
    EXPECT_FALSE(RunTail(states, fast, 16, last)) << (fast ? "fast" : "reference");
    for (const double v : last) ASSERT_LT(std::fabs(v), 1e-300);
  }
}

}  // namespace
