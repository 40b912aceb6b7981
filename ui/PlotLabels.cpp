#include "ui/PlotLabels.h"

#include <cmath>
#include <cwchar>

std::wstring PlotLabelText(double value) {
  // Room for the longest "%1.1f" of a double (309 digits, sign, point, digit).
  wchar_t text[400];
  const int length = std::swprintf(text, sizeof text / sizeof text[0], L"%1.1f", value);
  return length < 0 ? std::wstring() : std::wstring(text, static_cast<size_t>(length));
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
