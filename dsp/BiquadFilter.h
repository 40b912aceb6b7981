#pragma once
#include <cstdint>

#include "dsp/BiquadStates.h"

// The plain second-order block filter: one section in transposed direct
// form II, sample by sample, exactly as the recursion is written:
//   y  = b0*x + d0
//   d0 = (d1 + b1*x) - a1*y
//   d1 = b2*x - a2*y
// The delay line of section s is updated in place, so consecutive blocks form
// one continuous signal. src and dst may be the same array. Does nothing when
// a pointer is null, n < 1 or s is not a section of the table.
// (Inline, so the cascade loops that call it per section keep its taps in
// registers without a call per section.)
inline void FilterBiquadReference(BiquadStates& states, int32_t s, const double* src, double* dst,
                                  int32_t n) {
  if (src == nullptr || dst == nullptr || n < 1 || s < 0 || s >= states.Count()) return;
  const auto k = static_cast<size_t>(s);
  const double b0 = states.TapRow(BiquadStates::kB0)[k], b1 = states.TapRow(BiquadStates::kB1)[k];
  const double b2 = states.TapRow(BiquadStates::kB2)[k];
  const double a1 = states.TapRow(BiquadStates::kA1)[k], a2 = states.TapRow(BiquadStates::kA2)[k];
  double d0 = states.DelayRow(0)[k], d1 = states.DelayRow(1)[k];
  for (int32_t i = 0; i < n; ++i) {
    const double x = src[i];
    const double y = b0 * x + d0;
    dst[i] = y;
    d0 = (d1 + b1 * x) - a1 * y;
    d1 = b2 * x - a2 * y;
  }
  states.DelayRow(0)[k] = d0;
  states.DelayRow(1)[k] = d1;
}

// The cascade run section after section: in copied to out, then every
// section in order in place on out (in and out may be the same array). With
// no section, out is a copy of in. This is the reference the fast biquad
// kernel must match bit for bit.
void RunBiquadCascadeReference(BiquadStates& states, const double* in, double* out, int32_t n);
