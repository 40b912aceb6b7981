#pragma once
// LV2 audio ports carry 32-bit floats, the module works on doubles.
//
// In: every float is exactly a double. A sample that is not finite would
// poison the recursion's delay lines for good, so it enters as 0.
//
// Out: round to nearest (the plain conversion, as a sound-file library
// writes doubles into a float file), so the plugin gives the same bits as a
// host that filters in doubles and stores floats. Two exceptions keep the
// output clean: a value below the smallest normal float (which would be a
// subnormal, or is one of the tail values of a decaying filter) becomes 0,
// and a value that is not finite or beyond the float range becomes 0 and is
// reported, since it can only come from a broken filter.
#include <cmath>
#include <cstdint>
#include <limits>

inline void FloatsToDoubles(const float* in, double* out, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) out[i] = std::isfinite(in[i]) ? static_cast<double>(in[i]) : 0.0;
}

// Returns false when some value had to be replaced because it was not finite
// or out of the float range.
inline bool DoublesToFloats(const double* in, float* out, uint32_t count) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr float kSmallestNormal = std::numeric_limits<float>::min();
  bool clean = true;
  for (uint32_t i = 0; i < count; ++i) {
    const double v = in[i];
    if (!(std::fabs(v) <= kLargest)) {  // NaN fails the comparison too
      out[i] = 0.0f;
      clean = false;
      continue;
    }
    const float f = static_cast<float>(v);
    out[i] = std::fabs(f) < kSmallestNormal ? 0.0f : f;
  }
  return clean;
}
