/*
 * Turns an impulse response into a drawable magnitude curve in two steps. The first zero-pads the
 * response, transforms it and returns dB values for the lower half of the grid. The second finds
 * the range of such values, rescales them in place and spreads or thins them over the plot's
 * columns. The dB values do not survive the second step, so a caller that still needs them must
 * keep a copy.
 */
#include "response/PlotScale.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>

#include "dsp/Fft.h"

namespace {

constexpr double kMagnitudeFloor = 1e-18;
constexpr double kDbPerNeper = 8.685889638065035;  // 20 / ln 10

// Grid size of the plot's transform, 0 when there is none to make.
size_t PlotGridSize(int32_t L, int32_t plotWidth) {
  const int64_t length = std::max<int64_t>(L, 0);
  // For 600 columns, 100 samples get 512 * 2 = 1024 points, and 700 samples get bit_ceil(700) =
  // 1024. A negative plotWidth never reaches the unsigned cast, since length is at least 0.
  if (length < plotWidth) return std::bit_floor(static_cast<size_t>(plotWidth)) * 2;
  if (length < 1) return 0;
  return std::bit_ceil(static_cast<size_t>(length));
}

// trunc toward zero into 32 bits, saturating; NaN gives 0.
int32_t TruncateSaturated(double v) {
  if (std::isnan(v)) return 0;
  // The limits are tested before the cast because converting an out-of-range double to int32_t is
  // undefined.
  if (v >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

std::vector<double> MagnitudeFromImpulse(const double* h, int32_t L, int32_t plotWidth) {
  // A null h counts as an empty response: with a positive plotWidth the result is flat at the
  // floor.
  if (h == nullptr) L = 0;
  const size_t n = PlotGridSize(L, plotWidth);
  if (n < 2 || n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return {};

  std::vector<std::complex<double>> grid(n, {0.0, 0.0});
  const size_t length = static_cast<size_t>(std::max<int32_t>(L, 0));
  for (size_t i = 0; i < length; ++i) grid[i] = {h[i], 0.0};
  ForwardComplexTransform(static_cast<int32_t>(n), grid.data(), grid.data());

  const double inverseN = 1.0 / static_cast<double>(n);
  std::vector<double> db(n / 2);
  for (size_t m = 0; m < db.size(); ++m) {
    const double re = grid[m].real();
    const double im = grid[m].imag();
    const double magnitude = std::sqrt(re * re + im * im);
    db[m] = std::log(magnitude * inverseN + kMagnitudeFloor) * kDbPerNeper;
  }
  return db;
}

void ScaleMagnitude(PlotScale& scale, int32_t M, double* dbValues, int32_t plotWidth, int32_t plotHeight) {
  scale = PlotScale{};
  if (M <= 0 || plotWidth <= 0 || dbValues == nullptr) return;
  const auto count = static_cast<size_t>(M);
  const auto width = static_cast<size_t>(plotWidth);
  const double height = static_cast<double>(plotHeight);

  // NaN values take no part in the range; all NaN leaves a NaN range.
  double dbMin = std::numeric_limits<double>::quiet_NaN();
  double dbMax = dbMin;
  for (size_t m = 0; m < count; ++m) {
    const double d = dbValues[m];
    if (std::isnan(d)) continue;
    if (std::isnan(dbMin) || d < dbMin) dbMin = d;
    if (std::isnan(dbMax) || d > dbMax) dbMax = d;
  }
  if (dbMin == dbMax) dbMax = dbMin + 12.0;
  scale.dbMin = dbMin;
  scale.dbMax = dbMax;
  // For -80..-20 dB on a height of 100, yScale is 90 / 60 = 1.5 and yOffset is -28.5, so the peak
  // (e = -30) lands at y = -1 and the minimum (e = -120) at y = -91.
  scale.yScale = 0.9 * height / (dbMax - dbMin);
  scale.yOffset = 0.95 * scale.yScale * dbMax;
  const size_t ratio = count <= width ? width / count : count / width;
  scale.columnRatio = static_cast<double>(ratio);

  const double bottom = scale.yOffset - height;
  for (size_t m = 0; m < count; ++m) {
    const double e = dbValues[m] * scale.yScale;
    // The comparison is false for a NaN e, which therefore takes bottom.
    dbValues[m] = e > bottom ? e : bottom;
  }
  const auto y = [&](double e) { return TruncateSaturated(e - scale.yOffset); };

  if (count <= width) {
    scale.points.resize(count);
    for (size_t i = 0; i < count; ++i) scale.points[i] = {static_cast<int32_t>(i * ratio), y(dbValues[i])};
    return;
  }

  scale.points.resize(width);
  scale.points[0] = {0, y(dbValues[0])};
  for (size_t i = 1; i + 1 < width; ++i) {
    double e;
    // With M = 1000 and W = 300, ratio is 3: column 6 takes e_18, column 7 the middle of the
    // extremes of e_18..e_20.
    if (i % ratio == 0) {
      e = dbValues[ratio * i];
    } else {
      const double* run = dbValues + (i - 1) * ratio;
      const auto [low, high] = std::minmax_element(run, run + ratio);
      e = (*low + *high) / 2;
    }
    scale.points[i] = {static_cast<int32_t>(i), y(e)};
  }
  if (width >= 2) scale.points[width - 1] = {plotWidth - 1, y(dbValues[width * ratio - 1])};
}
