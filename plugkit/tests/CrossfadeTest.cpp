/*
 * Checks the crossfade from its length through its curve to the mixing of two signals, then the
 * sample conversions. A Ramp walks along a curve that the test owns and keeps alive, MoveTo sets
 * its direction, and MixWithRamp takes one step per sample to weight the low and high signals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugkit/Crossfade.h"
#include "plugkit/SampleConversion.h"

namespace {

// At 10 Hz ten milliseconds is 0.1 sample, which would round to 0; the length is still 1, as it is
// for a NaN rate.
TEST(Crossfade, LengthIsTenMillisecondsRounded) {
  EXPECT_EQ(CrossfadeLength(48000.0), 480u);
  EXPECT_EQ(CrossfadeLength(44100.0), 441u);
  EXPECT_EQ(CrossfadeLength(8000.0), 80u);
  EXPECT_EQ(CrossfadeLength(768000.0), 7680u);
  EXPECT_EQ(CrossfadeLength(22050.0), 221u);  // 220.5 rounds away from zero
  EXPECT_EQ(CrossfadeLength(10.0), 1u);
  EXPECT_EQ(CrossfadeLength(std::nan("")), 1u);
}

TEST(Crossfade, CurveRisesSmoothlyFromZeroToOne) {
  const std::vector<double> g = CrossfadeCurve(480);
  // A fade of 480 steps needs 481 points, since both ends are included.
  ASSERT_EQ(g.size(), 481u);
  EXPECT_EQ(g.front(), 0.0);
  EXPECT_EQ(g.back(), 1.0);
  EXPECT_NEAR(g[240], 0.5, 1e-15);
  for (size_t k = 1; k < g.size(); ++k) ASSERT_GT(g[k], g[k - 1]) << k;
  // Zero slope at both ends: the first and last steps are the smallest.
  EXPECT_LT(g[1] - g[0], g[2] - g[1]);
  EXPECT_LT(g[480] - g[479], g[479] - g[478]);
  // Symmetric: g[k] + g[L - k] = 1.
  for (size_t k = 0; k <= 480; ++k) ASSERT_NEAR(g[k] + g[480 - k], 1.0, 1e-15) << k;
}

// The ramp steps before it weights a sample, so out[0] already uses curve[1] and lies above -1.
// The two samples past the fade show that the ramp stays at its end.
TEST(Crossfade, MixGoesFromLowToHighInExactlyTheLength) {
  const std::vector<double> curve = CrossfadeCurve(4);
  Ramp ramp(&curve);
  ramp.JumpTo(false);
  ramp.MoveTo(true);
  const std::vector<double> low(6, -1.0), high(6, 3.0);
  std::vector<double> out(6);
  MixWithRamp(ramp, low.data(), high.data(), out.data(), 6);
  EXPECT_GT(out[0], -1.0);
  EXPECT_LT(out[2], 3.0);
  EXPECT_EQ(out[3], 3.0);  // position 4 of 4 after four steps
  EXPECT_EQ(out[5], 3.0);
  EXPECT_TRUE(ramp.Settled());
  EXPECT_TRUE(ramp.AtHigh());
}

// The two weights sum to 1, so mixing a signal with itself may change it only by rounding.
TEST(Crossfade, TwoEqualSignalsPassUnchanged) {
  const std::vector<double> curve = CrossfadeCurve(480);
  Ramp ramp(&curve);
  ramp.MoveTo(true);
  std::vector<double> a(480);
  for (size_t i = 0; i < a.size(); ++i) a[i] = std::sin(0.01 * static_cast<double>(i));
  std::vector<double> out(480);
  MixWithRamp(ramp, a.data(), a.data(), out.data(), 480);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(out[i], a[i], 4e-16) << i;
}

// Three steps down from 10 leave the ramp at 7, so the next step up reads curve[8]. Restarting
// from an end would make the output jump.
TEST(Crossfade, AReversalContinuesFromWhereItIs) {
  const std::vector<double> curve = CrossfadeCurve(10);
  Ramp ramp(&curve);
  ramp.JumpTo(true);
  ramp.MoveTo(false);
  for (int i = 0; i < 3; ++i) ramp.Next();  // at 7
  ramp.MoveTo(true);
  EXPECT_EQ(ramp.Next(), curve[8]);
  EXPECT_FALSE(ramp.Settled());
}

TEST(SampleConversion, RoundsToNearestAndKeepsTheOutputClean) {
  // 1.0 + 1e-12 rounds to 1 because floats just above 1 are about 1.2e-7 apart. The smallest
  // normal float is about 1.175e-38, so 1e-39 falls below it and 1.2e-38 just above.
  const double in[] = {0.1,          -0.5,     1.0 + 1e-12, 3e38,   1e39,   -1e39,
                       std::nan(""), INFINITY, 1e-39,       -1e-45, 1.2e-38};
  float out[std::size(in)];
  DoublesToFloats(in, out, std::size(in));
  EXPECT_EQ(out[0], 0.1f);
  EXPECT_EQ(out[1], -0.5f);
  EXPECT_EQ(out[2], 1.0f);
  EXPECT_EQ(out[3], 3e38f);
  for (int i : {4, 5, 6, 7}) EXPECT_EQ(out[i], 0.0f) << i;  // beyond the float range, not finite
  EXPECT_EQ(out[8], 0.0f);                                  // would be subnormal
  EXPECT_EQ(out[9], 0.0f);
  EXPECT_EQ(out[10], 1.2e-38f);  // still normal
}

// The subnormal -1e-40f is kept on the way in, unlike on the way out, because a double holds it
// exactly as a normal number.
TEST(SampleConversion, FloatsEnterExactlyAndNonFiniteAsZero) {
  const float in[] = {0.1f, -1e-40f, NAN, -INFINITY, 3.4e38f};
  double out[std::size(in)];
  FloatsToDoubles(in, out, std::size(in));
  EXPECT_EQ(out[0], static_cast<double>(0.1f));
  EXPECT_EQ(out[1], static_cast<double>(-1e-40f));
  EXPECT_EQ(out[2], 0.0);
  EXPECT_EQ(out[3], 0.0);
  EXPECT_EQ(out[4], static_cast<double>(3.4e38f));
}

}  // namespace
