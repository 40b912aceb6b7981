// Both loops run on every sample of every block, so they are written as
// selects without calls or early exits, and this file is compiled without
// floating-point trapping (which changes no result) so that the compiler may
// vectorise the comparisons.
#include "plugkit/SampleConversion.h"

#include <cmath>
#include <limits>

void FloatsToDoubles(const float* in, double* out, uint32_t count) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  for (uint32_t i = 0; i < count; ++i)
    out[i] = std::fabs(in[i]) <= kLargest ? static_cast<double>(in[i]) : 0.0;
}

void DoublesToFloats(const double* in, float* out, uint32_t count) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr float kSmallestNormal = std::numeric_limits<float>::min();
  for (uint32_t i = 0; i < count; ++i) {
    const double v = in[i];
    // NaN fails the comparison too; only values in the float range convert.
    const double inRange = std::fabs(v) <= kLargest ? v : 0.0;
    const float f = static_cast<float>(inRange);
    out[i] = std::fabs(f) < kSmallestNormal ? 0.0f : f;
  }
}
