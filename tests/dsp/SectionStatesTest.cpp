/*
 * Tests the table that holds the taps and delay lines of fourth-order sections. Prepare sets the
 * number of entries, Create fills one from ten coefficients, and Destroy and Release take one or
 * all away. The tests follow that order of calls and check what the table reports after each step,
 * including after refused input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/BlockFilter.h"
#include "dsp/SectionStates.h"

namespace {

TEST(SectionStates, TapsAreMultipliedByTheReciprocalOfA0) {
  SectionStates states;
  states.Prepare(3);
  // The order is b0 to b4, then a0 to a4, so a0 is the 3.0 at index 5. It is divided out and not
  // stored, which leaves nine taps.
  const double taps[10] = {0.3, -1.1, 2.5, 0.7, 0.01, 3.0, 0.9, -0.2, 0.05, 1e-3};
  ASSERT_TRUE(states.Create(1, taps));
  // Multiplying by the rounded 1/3 can differ in the last bit from dividing by 3, and the
  // comparison below is exact, so the expected values must be formed the same way.
  const double r = 1.0 / 3.0;
  const std::array<double, 9> expected = {0.3 * r, -1.1 * r, 2.5 * r,  0.7 * r, 0.01 * r,
                                          0.9 * r, -0.2 * r, 0.05 * r, 1e-3 * r};
  EXPECT_EQ(states.Taps(1), expected);
  EXPECT_EQ(states.DelayLine(1), (std::array<double, 5>{}));
  EXPECT_TRUE(states.Exists(1));
  EXPECT_FALSE(states.Exists(0));
  EXPECT_FALSE(states.Complete());
}

TEST(SectionStates, CreateFailsForZeroA0OrAnEntryOutsideTheTable) {
  SectionStates states;
  states.Prepare(2);
  const double good[10] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  const double zeroA0[10] = {1, 0, 0, 0, 0, 0, 0.5, 0, 0, 0};
  ASSERT_TRUE(states.Create(0, good));
  EXPECT_FALSE(states.Create(0, zeroA0));  // replaces: the old state is gone
  EXPECT_FALSE(states.Exists(0));
  // With two entries prepared, only 0 and 1 are valid; -1 and 2 lie just outside either end.
  EXPECT_FALSE(states.Create(-1, good));
  EXPECT_FALSE(states.Create(2, good));
  EXPECT_EQ(states.Count(), 2);
}

TEST(SectionStates, TableLifecycle) {
  SectionStates states;
  EXPECT_EQ(states.Count(), 0);
  // A table without entries does not count as complete, although no entry is missing.
  EXPECT_FALSE(states.Complete());
  states.Prepare(-3);
  EXPECT_EQ(states.Count(), 0);
  EXPECT_EQ(states.TapRow(0), nullptr);
  states.Prepare(9);
  EXPECT_EQ(states.Count(), 9);
  // The stride is the entry count padded to a whole number of lanes, so it may exceed 9.
  EXPECT_EQ(states.Stride() % SectionStates::kLanePad, 0);
  EXPECT_GE(states.Stride(), 9);
  const double taps[10] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  for (int32_t s = 0; s < 9; ++s) ASSERT_TRUE(states.Create(s, taps));
  EXPECT_TRUE(states.Complete());
  states.Destroy(4);
  EXPECT_FALSE(states.Complete());
  EXPECT_EQ(states.Taps(4), (std::array<double, 9>{}));
  states.Release();
  EXPECT_EQ(states.Count(), 0);
  EXPECT_FALSE(states.Exists(0));
}

TEST(SectionStates, ResetDelayLinesZeroesTheHistory) {
  SectionStates states;
  states.Prepare(2);
  const double taps[10] = {1, 0.5, 0.25, 0.125, 1, 1, -0.5, 0.1, 0, 0};
  ASSERT_TRUE(states.Create(0, taps));
  ASSERT_TRUE(states.Create(1, taps));
  // The reference cascade also writes its result into the input array, so each run below gets its
  // own copy of the signal.
  std::vector<double> x = {1, -1, 2}, y(3);
  RunCascadeReference(states, x.data(), y.data(), 3);
  // Without this check the test would pass even if the run had left the delay lines at zero.
  ASSERT_NE(states.DelayLine(1), (std::array<double, 5>{}));
  states.ResetDelayLines();
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(states.DelayLine(s), (std::array<double, 5>{}));
  // A reset state answers like a new one.
  std::vector<double> again = {1, -1, 2}, y2(3);
  SectionStates fresh;
  fresh.Prepare(2);
  fresh.Create(0, taps);
  fresh.Create(1, taps);
  std::vector<double> freshIn = {1, -1, 2}, freshOut(3);
  RunCascadeReference(states, again.data(), y2.data(), 3);
  RunCascadeReference(fresh, freshIn.data(), freshOut.data(), 3);
  EXPECT_EQ(y2, freshOut);
}

}  // namespace
