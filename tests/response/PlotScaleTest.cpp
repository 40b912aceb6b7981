/*
 * Checks the path from an impulse response to plot points: MagnitudeFromImpulse turns samples into
 * dB values, and ScaleMagnitude fits those into a pixel area and fills a PlotScale. ScaleMagnitude
 * overwrites the dB array with scaled values, so the expected y values are computed from that
 * array after the call. Larger values have larger y, and the bottom edge lies at minus the height.
 * The tests go from filter data through small hand-traced tables to flat, zero, empty, NaN and
 * huge input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "response/EvaluateResponse.h"
#include "response/ImpulseResponse.h"
#include "response/PlotScale.h"
#include "response/ResponseBuffers.h"

namespace {

constexpr int32_t kWidth = 256;
constexpr int32_t kHeight = 178;

// irApprox of a second-order low-pass for a host block length.
std::vector<double> LowPassImpulse(int32_t blockLength) {
  SectionSet set;
  // The b values cancel at half the sample rate (0.2 - 0.4 + 0.2), so the curve peaks at its first
  // value, on which the last check of the grid test relies.
  set.b = {0.2, 0.4, 0.2, 0, 0};
  set.a = {1.0, -0.6, 0.25, 0, 0};
  set.designedOrder = 1;
  // A block of 128 gives 65 bins, and 2 * 65 - 2 is 128 samples again. The round trip needs an
  // even block length.
  const int32_t bins = blockLength / 2 + 1;
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, bins);
  EvaluateResponse(buffers, set, 48000.0);
  std::vector<double> ir(size_t(2 * bins - 2), 0.0);
  ComputeImpulseResponse(buffers, ir);
  return ir;
}

// Truncates towards zero, not downwards: -85.5 becomes -85.
int32_t Y(double e, const PlotScale& scale) { return static_cast<int32_t>(std::trunc(e - scale.yOffset)); }

TEST(PlotScale, GridAndColumnsFollowTheBlockLength) {
  struct Case {
    int32_t blockLength, n, ratio;
  };
  // The n / 2 values meet 256 columns. 128 values are spread two columns apart, 256 fit one to
  // one, and 512 share columns in pairs, so ratio 2 stands for spreading in one row and reduction
  // in another.
  const Case cases[] = {{128, 512, 1}, {256, 256, 2}, {512, 512, 1}, {1024, 1024, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blockLength);
    const auto ir = LowPassImpulse(c.blockLength);
    ASSERT_EQ(ir.size(), size_t(c.blockLength));
    auto db = MagnitudeFromImpulse(ir.data(), int32_t(ir.size()), kWidth);
    const int32_t m = c.n / 2;
    ASSERT_EQ(db.size(), size_t(m));
    PlotScale scale;
    ScaleMagnitude(scale, m, db.data(), kWidth, kHeight);
    EXPECT_EQ(scale.columnRatio, c.ratio);
    const auto& e = db;  // rescaled in place
    if (m <= kWidth) {
      ASSERT_EQ(scale.points.size(), size_t(m));
      for (int32_t i = 0; i < m; ++i) {
        EXPECT_EQ(scale.points[size_t(i)].x, i * c.ratio);
        EXPECT_EQ(scale.points[size_t(i)].y, Y(e[size_t(i)], scale));
      }
      EXPECT_EQ(scale.points.back().x, m == 128 ? 254 : 255);
    } else {
      ASSERT_EQ(scale.points.size(), size_t(kWidth));
      for (int32_t i = 0; i < kWidth; ++i) EXPECT_EQ(scale.points[size_t(i)].x, i);
      EXPECT_EQ(scale.points[0].y, Y(e[0], scale));
      // Column 2 takes e[4] alone, while column 3 takes the middle of e[4] and e[5]. The first and
      // last columns follow rules of their own and are checked apart.
      for (int32_t i = 2; i < kWidth - 1; i += 2)
        EXPECT_EQ(scale.points[size_t(i)].y, Y(e[size_t(2 * i)], scale)) << i;
      for (int32_t i = 1; i < kWidth - 1; i += 2) {
        const double mid = (std::min(e[size_t(2 * i - 2)], e[size_t(2 * i - 1)]) +
                            std::max(e[size_t(2 * i - 2)], e[size_t(2 * i - 1)])) /
                           2;
        EXPECT_EQ(scale.points[size_t(i)].y, Y(mid, scale)) << i;
      }
      // The odd-column rule would give the middle of e[508] and e[509] here; the last column takes
      // the end of the table instead, 2 * 256 - 1 = 511.
      EXPECT_EQ(scale.points[255].y, Y(e[511], scale));
    }
    // The low-pass is highest at DC: the top of the curve is 5% below the top edge.
    EXPECT_EQ(scale.points[0].y, Y(scale.dbMax * scale.yScale, scale));
  }
}

TEST(PlotScale, ReductionOnASmallTable) {
  // Range 0..90 dB on 100 pixels: yScale 1, yOffset 85.5, bottom -14.5.
  double db[] = {0, 10, 20, 30, 40, 50, 60, 90, 80};
  PlotScale scale;
  // Nine values on four columns give ratio 9 / 4 = 2. The last column reads index 2 * 4 - 1 = 7,
  // so the 80 at index 8 reaches no point.
  ScaleMagnitude(scale, 9, db, 4, 100);
  EXPECT_DOUBLE_EQ(scale.yScale, 1.0);
  EXPECT_DOUBLE_EQ(scale.yOffset, 85.5);
  EXPECT_EQ(scale.columnRatio, 2);
  ASSERT_EQ(scale.points.size(), 4u);
  const int32_t expected[][2] = {{0, -85}, {1, -80}, {2, -45}, {3, 4}};  // e0, mid(e0,e1), e4, e7
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scale.points[i].x, expected[i][0]);
    EXPECT_EQ(scale.points[i].y, expected[i][1]);
  }

  double few[] = {0, 90, 45};
  // With 7 / 3 = 2 the points stand at x 0, 2 and 4. The last y is 45 - 85.5 = -40.5, truncated to
  // -40.
  ScaleMagnitude(scale, 3, few, 7, 100);
  ASSERT_EQ(scale.points.size(), 3u);
  EXPECT_EQ(scale.points[1].x, 2);
  EXPECT_EQ(scale.points[2].x, 4);
  EXPECT_EQ(scale.points[2].y, -40);
}

TEST(PlotScale, PureGainIsAFlatLine) {
  // g = 100 on N = 512 (block length 512): 20 log10(100/512) = -14.19 dB.
  std::vector<double> h(512, 0.0);
  h[0] = 100.0;
  auto db = MagnitudeFromImpulse(h.data(), 512, kWidth);
  ASSERT_EQ(db.size(), 256u);
  // A lone sample at index 0 has the same spectrum value in every bin, so exact equality can be
  // asked for.
  for (const double d : db) EXPECT_EQ(d, db[0]);
  EXPECT_NEAR(db[0], 20 * std::log10(100.0 / 512), 1e-12);
  PlotScale scale;
  ScaleMagnitude(scale, 256, db.data(), kWidth, kHeight);
  // A flat curve has no range to divide by, so the maximum is set 12 dB above the minimum.
  EXPECT_EQ(scale.dbMax, scale.dbMin + 12);
  for (const auto& p : scale.points) EXPECT_EQ(p.y, -161);
}

TEST(PlotScale, ZeroImpulseResponseLiesOnTheBottomEdge) {
  const std::vector<double> zeros(1024, 0.0);
  auto db = MagnitudeFromImpulse(zeros.data(), 1024, kWidth);
  ASSERT_EQ(db.size(), 512u);
  // -360 dB is 20 * log10(1e-18), a finite floor where log10(0) would give minus infinity.
  for (const double d : db) EXPECT_DOUBLE_EQ(d, -360.0);
  PlotScale scale;
  ScaleMagnitude(scale, 512, db.data(), kWidth, kHeight);
  EXPECT_DOUBLE_EQ(scale.dbMin, -360.0);
  EXPECT_DOUBLE_EQ(scale.dbMax, -348.0);
  ASSERT_EQ(scale.points.size(), 256u);
  for (const auto& p : scale.points) EXPECT_EQ(p.y, -kHeight);
}

TEST(PlotScale, DegenerateInputsGiveNoPointsAndNoFaults) {
  PlotScale scale;
  double one[] = {1.0};
  ScaleMagnitude(scale, 0, one, kWidth, kHeight);
  EXPECT_TRUE(scale.points.empty());
  ScaleMagnitude(scale, 1, one, 0, kHeight);
  EXPECT_TRUE(scale.points.empty());
  ScaleMagnitude(scale, 1, nullptr, kWidth, kHeight);
  EXPECT_TRUE(scale.points.empty());
  EXPECT_TRUE(MagnitudeFromImpulse(nullptr, 0, 0).empty());
  EXPECT_EQ(MagnitudeFromImpulse(nullptr, 5, 100).size(), 64u);  // no data: N = 128

  // Values far beyond 32 bits saturate; NaN goes to the bottom edge.
  double huge[] = {1e300, 1.000000000000001e300};
  // The values differ by only about 1e285, so stretching that range over the pixels leaves scaled
  // values far above the int32_t limit.
  ScaleMagnitude(scale, 2, huge, kWidth, kHeight);
  ASSERT_EQ(scale.points.size(), 2u);
  EXPECT_EQ(scale.points[1].y, std::numeric_limits<int32_t>::max());
  double withNan[] = {std::nan(""), 0.0, -10.0};
  ScaleMagnitude(scale, 3, withNan, kWidth, kHeight);
  // NaN takes no part in the minimum and maximum; otherwise it could spoil the scale for the valid
  // values.
  EXPECT_EQ(scale.dbMin, -10.0);
  EXPECT_EQ(scale.dbMax, 0.0);
  EXPECT_GE(scale.points[0].y, -kHeight);
  EXPECT_LE(scale.points[0].y, -kHeight + 1);
  double allNan[] = {std::nan(""), std::nan("")};
  // Two values on one column go through the reduction with no valid number to build a range from;
  // only the number of points is fixed here.
  ScaleMagnitude(scale, 2, allNan, 1, kHeight);
  EXPECT_EQ(scale.points.size(), 1u);
}

}  // namespace
