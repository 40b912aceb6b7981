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
void FilterBiquadReference(BiquadStates& states, int32_t s, const double* src, double* dst, int32_t n);

// The cascade run section after section: in copied to out, then every
// section in order in place on out (in and out may be the same array). With
// no section, out is a copy of in. This is the reference the fast biquad
// kernel must match bit for bit.
void RunBiquadCascadeReference(BiquadStates& states, const double* in, double* out, int32_t n);
