#include "dsp/BiquadFilter.h"

#include "dsp/VectorOps.h"

void FilterBiquadReference(BiquadStates& states, int32_t s, const double* src, double* dst, int32_t n) {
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

void RunBiquadCascadeReference(BiquadStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  CopyDoubles(in, out, n);
  for (int32_t s = 0; s < states.Count(); ++s) FilterBiquadReference(states, s, out, out, n);
}
