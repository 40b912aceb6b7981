/*
 * Keeps the block in out throughout: the copy feeds section 0, whose output feeds section 1.
 */
#include "dsp/BiquadFilter.h"

#include "dsp/VectorOps.h"

void RunBiquadCascadeReference(BiquadStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  CopyDoubles(in, out, n);
  for (int32_t s = 0; s < states.Count(); ++s) FilterBiquadReference(states, s, out, out, n);
}
