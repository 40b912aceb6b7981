// The fourth-order kernel under flushed denormals: a decaying tail drains
// into exact zeros and a resonant one never turns subnormal, in the fast
// kernel as in the plain recursion.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "RandomQuartics.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "bench/fourth_order/FourthOrderKernel.h"

namespace {

// The fourth-order cascade over a tail, with the fast kernel or the plain
// recursion (which leaves its result in both arrays).
bool RunTail(FourthOrderStates& states, bool fast, int blocks, std::vector<double>& last) {
  std::vector<double> work(1024);
  return testcascade::TailTurnsSubnormal(
      states,
      [&](double* block, int32_t n) {
        if (fast) {
          RunCascade(states, block, block, n);
        } else {
          RunCascadeReference(states, block, work.data(), n);
        }
      },
      blocks, last);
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
