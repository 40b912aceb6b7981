#include "ui/PlotLabels.h"

#include <cmath>

#include "response/NumberFormat.h"

std::wstring PlotLabelText(double value) {
  // "%1.1f" in the "C" locale whatever locale the host runs in: one digit
  // after a point.
  const std::string text = FormatFixedDecimals(value, 1);
  return std::wstring(text.begin(), text.end());
}

std::array<std::wstring, 10> FrequencyLabels(double nyquist) {
  std::array<std::wstring, 10> labels;
  for (int i = 1; i <= 10; ++i) labels[i - 1] = PlotLabelText(i * nyquist / 11000);
  return labels;
}

std::array<LevelLine, 9> LevelLines(const PlotScale& scale) {
  // A degenerate scale (a range of almost nothing, or NaN values) can put a
  // level far outside any surface; such a level is not drawn rather than
  // narrowed into single precision, where it would not fit.
  constexpr double kFarOutside = 1e6;
  std::array<LevelLine, 9> lines{};
  for (int j = 0; j <= 8; ++j) {
    const double value = scale.dbMin + j * (scale.dbMax - scale.dbMin) / 8;
    const double position = scale.yScale * value - scale.yOffset;
    const bool drawable = std::isfinite(position) && std::fabs(position) < kFarOutside;
    lines[j] = {value, drawable ? static_cast<float>(position) : 0.0f, drawable};
  }
  return lines;
}
