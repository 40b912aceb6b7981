#pragma once
#include <cstdint>

#include "dsp/BiquadStates.h"

// The plain second-order block filter: one section in direct form I, sample
// by sample, exactly as the recursion is written:
//   y  = (p + b0*x) - a1*y1
//   p  = (b1*x + b2*x1) - a2*y1
//   x1 = x, y1 = y
// that is y = (((b1*x1 + b2*x2) - a2*y2) + b0*x) - a1*y1, with the part that
// does not depend on the newest input and output summed one step ahead. Its
// loop-carried chain is one product and one difference. The state of
// section s is updated in place, so consecutive blocks form one continuous
// signal. src and dst may be the same array. Does nothing when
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
  double p = states.DelayRow(BiquadStates::kP)[k], x1 = states.DelayRow(BiquadStates::kX1)[k];
  double y1 = states.DelayRow(BiquadStates::kY1)[k];
  for (int32_t i = 0; i < n; ++i) {
    const double x = src[i];
    const double y = (p + b0 * x) - a1 * y1;
    dst[i] = y;
    p = (b1 * x + b2 * x1) - a2 * y1;
    x1 = x;
    y1 = y;
  }
  states.DelayRow(BiquadStates::kP)[k] = p;
  states.DelayRow(BiquadStates::kX1)[k] = x1;
  states.DelayRow(BiquadStates::kY1)[k] = y1;
}

// The cascade run section after section: in copied to out, then every
// section in order in place on out (in and out may be the same array). With
// no section, out is a copy of in. This is the reference the fast biquad
// kernel must match bit for bit.
void RunBiquadCascadeReference(BiquadStates& states, const double* in, double* out, int32_t n);
