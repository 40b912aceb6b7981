#pragma once
#include <cstdint>

#include "bench/fourth_order/FourthOrderStates.h"

// The plain block filter: one fourth-order section in transposed direct
// form II, sample by sample, exactly as the recursion is written:
//   y  = b0*x + d0
//   d0 = (d1 + b1*x) - a1*y
//   d1 = (d2 + b2*x) - a2*y
//   d2 = (d3 + b3*x) - a3*y
//   d3 = b4*x - a4*y
// The delay line of section s is updated in place, so consecutive blocks form
// one continuous signal. src and dst may be the same array. Does nothing when
// a pointer is null, n < 1 or section s does not exist.
void FilterBlockReference(FourthOrderStates& states, int32_t s, const double* src, double* dst, int32_t n);

// The cascade run section by section: for every existing section in order,
// filter workIn into workOut, then copy workOut back into workIn. The result
// is in both arrays. With no existing section, workOut becomes a copy of
// workIn. This is the reference every faster kernel must match bit for bit.
void RunCascadeReference(FourthOrderStates& states, double* workIn, double* workOut, int32_t n);
