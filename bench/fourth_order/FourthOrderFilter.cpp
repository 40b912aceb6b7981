/*
 * Runs a cascade of fourth-order recursive sections one after another over a block, in plain
 * scalar code. Each section's output is copied back as the next one's input, so workIn does not
 * survive the call. Delays are kept in the states between calls, which lets consecutive blocks
 * continue one signal.
 */
#include "bench/fourth_order/FourthOrderFilter.h"

#include "dsp/VectorOps.h"

void FilterBlockReference(FourthOrderStates& states, int32_t s, const double* src, double* dst, int32_t n) {
  if (src == nullptr || dst == nullptr || n < 1 || !states.Exists(s)) return;
  const auto k = static_cast<size_t>(s);
  const double b0 = states.TapRow(0)[k], b1 = states.TapRow(1)[k], b2 = states.TapRow(2)[k];
  const double b3 = states.TapRow(3)[k], b4 = states.TapRow(4)[k];
  const double a1 = states.TapRow(5)[k], a2 = states.TapRow(6)[k];
  const double a3 = states.TapRow(7)[k], a4 = states.TapRow(8)[k];
  double d0 = states.DelayRow(0)[k], d1 = states.DelayRow(1)[k];
  double d2 = states.DelayRow(2)[k], d3 = states.DelayRow(3)[k];
  for (int32_t i = 0; i < n; ++i) {
    const double x = src[i];
    const double y = b0 * x + d0;
    dst[i] = y;
    // Each delay takes the old value of the next, so the updates must run from d0 to d3. From zero
    // delays, a unit impulse gives b0, then b1 - a1 * b0.
    d0 = (d1 + b1 * x) - a1 * y;
    d1 = (d2 + b2 * x) - a2 * y;
    d2 = (d3 + b3 * x) - a3 * y;
    d3 = b4 * x - a4 * y;
  }
  states.DelayRow(0)[k] = d0;
  states.DelayRow(1)[k] = d1;
  states.DelayRow(2)[k] = d2;
  states.DelayRow(3)[k] = d3;
}

void RunCascadeReference(FourthOrderStates& states, double* workIn, double* workOut, int32_t n) {
  if (workIn == nullptr || workOut == nullptr || n < 1) return;
  bool ran = false;
  for (int32_t s = 0; s < states.Count(); ++s) {
    if (!states.Exists(s)) continue;
    FilterBlockReference(states, s, workIn, workOut, n);
    CopyDoubles(workOut, workIn, n);
    ran = true;
  }
  // With no existing section the cascade passes the input through unchanged.
  if (!ran) CopyDoubles(workIn, workOut, n);
}
