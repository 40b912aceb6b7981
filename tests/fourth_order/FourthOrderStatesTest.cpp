/*
 * Exercises the state table behind the fourth-order cascade. Prepare sizes the table, Create fills
 * one entry from ten coefficients, and the accessors show what was stored. Coefficients go in as
 * b0..b4, a0..a4 and come out as nine taps, because a0 is divided out, next to five history values
 * that start at zero. One test runs the reference cascade so that a reset has some history to
 * clear, and the last two build the table from a SectionSet instead of entry by entry.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bench/fourth_order/FourthOrderFilter.h"
#include "bench/fourth_order/FourthOrderStates.h"

namespace {

TEST(FourthOrderStates, TapsAreMultipliedByTheReciprocalOfA0) {
  FourthOrderStates states;
  states.Prepare(3);
  // Index 5 is a0 = 3.0. It has no tap of its own, so inputs 6..9 end up in taps 5..8.
  const double taps[10] = {0.3, -1.1, 2.5, 0.7, 0.01, 3.0, 0.9, -0.2, 0.05, 1e-3};
  ASSERT_TRUE(states.Create(1, taps));
  // Multiplying by 1/3 and dividing by 3 can differ in the last bit, and the arrays are compared
  // exactly.
  const double r = 1.0 / 3.0;
  const std::array<double, 9> expected = {0.3 * r, -1.1 * r, 2.5 * r,  0.7 * r, 0.01 * r,
                                          0.9 * r, -0.2 * r, 0.05 * r, 1e-3 * r};
  EXPECT_EQ(states.Taps(1), expected);
  EXPECT_EQ(states.DelayLine(1), (std::array<double, 5>{}));
  EXPECT_TRUE(states.Exists(1));
  EXPECT_FALSE(states.Exists(0));
  EXPECT_FALSE(states.Complete());
}

TEST(FourthOrderStates, CreateFailsForZeroA0OrAnEntryOutsideTheTable) {
  FourthOrderStates states;
  states.Prepare(2);
  const double good[10] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  const double zeroA0[10] = {1, 0, 0, 0, 0, 0, 0.5, 0, 0, 0};
  ASSERT_TRUE(states.Create(0, good));
  EXPECT_FALSE(states.Create(0, zeroA0));  // replaces: the old state is gone
  EXPECT_FALSE(states.Exists(0));
  EXPECT_FALSE(states.Create(-1, good));
  EXPECT_FALSE(states.Create(2, good));
  EXPECT_EQ(states.Count(), 2);
}

TEST(FourthOrderStates, TableLifecycle) {
  FourthOrderStates states;
  EXPECT_EQ(states.Count(), 0);
  EXPECT_FALSE(states.Complete());
  states.Prepare(-3);
  EXPECT_EQ(states.Count(), 0);
  // An empty table gives a null row instead of a pointer to nothing.
  EXPECT_EQ(states.TapRow(0), nullptr);
  states.Prepare(9);
  EXPECT_EQ(states.Count(), 9);
  // The row length is rounded up to a whole multiple of kLanePad and must still have room for all
  // nine sections.
  EXPECT_EQ(states.Stride() % FourthOrderStates::kLanePad, 0);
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

TEST(FourthOrderStates, ResetDelayLinesZeroesTheHistory) {
  FourthOrderStates states;
  states.Prepare(2);
  const double taps[10] = {1, 0.5, 0.25, 0.125, 1, 1, -0.5, 0.1, 0, 0};
  ASSERT_TRUE(states.Create(0, taps));
  ASSERT_TRUE(states.Create(1, taps));
  std::vector<double> x = {1, -1, 2}, y(3);
  RunCascadeReference(states, x.data(), y.data(), 3);
  // Without this check the reset below could pass on a history that was zero all along.
  ASSERT_NE(states.DelayLine(1), (std::array<double, 5>{}));
  states.ResetDelayLines();
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(states.DelayLine(s), (std::array<double, 5>{}));
  // A reset state answers like a new one.
  std::vector<double> again = {1, -1, 2}, y2(3);
  FourthOrderStates fresh;
  fresh.Prepare(2);
  fresh.Create(0, taps);
  fresh.Create(1, taps);
  // Each run gets its own copy of the input, as the reference recursion leaves its result in both
  // arrays.
  std::vector<double> freshIn = {1, -1, 2}, freshOut(3);
  RunCascadeReference(states, again.data(), y2.data(), 3);
  RunCascadeReference(fresh, freshIn.data(), freshOut.data(), 3);
  EXPECT_EQ(y2, freshOut);
}

// One state per section of a designed set, each from its ten coefficients
// normalised by the reciprocal of its a0, with a zeroed delay line.
TEST(FourthOrderStatesOf, MakesOneStatePerSectionFromItsTenCoefficients) {
  SectionSet set;
  set.lastSection = 1;
  set.b = {0.5, 0.5, 0, 0, 0, 1, 2, 1, 0, 0};
  set.a = {2, 0.5, 0, 0, 0, 4, -1, 0.5, 0, 0};
  const FourthOrderStates states = FourthOrderStatesOf(set);
  ASSERT_TRUE(states.Complete());
  EXPECT_EQ(states.Count(), 2);
  const auto taps1 = states.Taps(1);
  // Section 1 has a0 = 4, so b0 = 1 gives 0.25, b1 = 2 gives 0.5 and a1 = -1 gives -0.25; section
  // 0 has a0 = 2, so its a1 = 0.5 gives 0.25.
  EXPECT_EQ(taps1[0], 0.25);
  EXPECT_EQ(taps1[1], 0.5);
  EXPECT_EQ(taps1[FourthOrderStates::kA1], -0.25);
  EXPECT_EQ(states.Taps(0)[FourthOrderStates::kA1], 0.25);
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(states.DelayLine(s), (std::array<double, 5>{}));
}

// lastSection never leads past the stored arrays, and a section with a0 = 0
// stays empty.
TEST(FourthOrderStatesOf, ReadsOnlyTheStoredSections) {
  SectionSet set;
  set.lastSection = 2;
  EXPECT_EQ(FourthOrderStatesOf(set).Count(), 0);
  set.b = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  set.a = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const FourthOrderStates states = FourthOrderStatesOf(set);
  // lastSection = 2 asks for three sections, but ten values at five per section hold only two.
  EXPECT_EQ(states.Count(), 2);
  EXPECT_TRUE(states.Exists(0));
  EXPECT_FALSE(states.Exists(1));
  EXPECT_FALSE(states.Complete());
}

}  // namespace
