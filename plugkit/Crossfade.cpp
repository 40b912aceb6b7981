#include "plugkit/Crossfade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

uint32_t CrossfadeLength(double rate) {
  const double samples = rate * kCrossfadeSeconds;
  // Rates are positive and far below the 32-bit range here; the guard keeps
  // the conversion defined for anything a host might pass.
  if (!(samples >= 1.0)) return 1;
  return static_cast<uint32_t>(std::lround(std::min(samples, 1.0e9)));
}

std::vector<double> CrossfadeCurve(uint32_t length) {
  length = std::max<uint32_t>(length, 1);
  std::vector<double> curve(static_cast<size_t>(length) + 1);
  for (uint32_t k = 0; k <= length; ++k)
    curve[k] = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(length));
  curve.front() = 0.0;
  curve.back() = 1.0;
  return curve;
}

void MixWithRamp(Ramp& ramp, const double* low, const double* high, double* out, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const double g = ramp.Next();
    out[i] = g * high[i] + (1.0 - g) * low[i];
  }
}
