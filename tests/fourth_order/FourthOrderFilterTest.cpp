#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/fourth_order/FourthOrderFilter.h"

namespace {

// y[n] = x[n] + 0.5 y[n-1] (a1 = -0.5): its impulse response is 0.5^n, exact
// in binary, which pins the sign convention of the feedback taps.
TEST(BlockFilterReference, OnePoleImpulseResponseIsExact) {
  FourthOrderStates states;
  states.Prepare(1);
  const double taps[10] = {1, 0, 0, 0, 0, 1, -0.5, 0, 0, 0};
  ASSERT_TRUE(states.Create(0, taps));
  std::vector<double> x(20, 0.0), y(20, -1.0);
  x[0] = 1.0;
  FilterBlockReference(states, 0, x.data(), y.data(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(y[static_cast<size_t>(i)], std::ldexp(1.0, -i)) << i;
}

// A pure delay of four samples (b4 = 1) moves the signal through the whole
// delay line (newest sample in d3); with 3 samples per block the history must
// cross blocks.
TEST(BlockFilterReference, FourSampleDelayCarriesAcrossBlocks) {
  FourthOrderStates states;
  states.Prepare(1);
  const double taps[10] = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
  ASSERT_TRUE(states.Create(0, taps));
  const std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<double> y(9, -1.0);
  for (size_t b = 0; b < 9; b += 3) FilterBlockReference(states, 0, x.data() + b, y.data() + b, 3);
  EXPECT_EQ(y, (std::vector<double>{0, 0, 0, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(states.DelayLine(0), (std::array<double, 5>{6, 7, 8, 9, 0}));
}

TEST(BlockFilterReference, CascadeLeavesTheResultInBothArrays) {
  FourthOrderStates states;
  states.Prepare(2);
  const double gain2[10] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  const double gain3[10] = {6, 0, 0, 0, 0, 2, 0, 0, 0, 0};  // b0/a0 = 3
  ASSERT_TRUE(states.Create(0, gain2));
  ASSERT_TRUE(states.Create(1, gain3));
  std::vector<double> workIn = {1, -2, 0.5}, workOut(3, 0.0);
  RunCascadeReference(states, workIn.data(), workOut.data(), 3);
  EXPECT_EQ(workOut, (std::vector<double>{6, -12, 3}));
  EXPECT_EQ(workIn, workOut);
}

TEST(BlockFilterReference, MissingSectionDoesNothing) {
  FourthOrderStates states;
  states.Prepare(2);
  std::vector<double> x = {1, 2}, y = {5, 5};
  FilterBlockReference(states, 1, x.data(), y.data(), 2);
  FilterBlockReference(states, 7, x.data(), y.data(), 2);
  EXPECT_EQ(y, (std::vector<double>{5, 5}));
}

}  // namespace
