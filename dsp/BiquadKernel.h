#pragma once
#include <cstdint>

#include "dsp/BiquadStates.h"
#include "dsp/CascadeKernel.h"

// The fast second-order cascade kernel the audio path runs: the wavefront of
// CascadeKernel.h over second-order sections, with the same instruction-set
// paths (KernelPath) and the same guarantee: output and delay lines are bit
// for bit those of RunBiquadCascadeReference (BiquadFilter.h). Allocates
// nothing, takes no lock, makes no system call. `in` and `out` are the same
// array or do not overlap at all.

// The path RunBiquadCascade takes on this CPU: Avx2, else Avx, else Portable.
KernelPath BestBiquadPath();

// Whether RunBiquadCascade runs the wavefront (true) or the plain recursion
// section after section for a block of n samples through `sections`
// sections. The wavefront fills and drains over two steps per section and
// pass; for short blocks that costs more than it saves, and a single section
// has nothing to run side by side.
bool UsesWavefront(int32_t sections, int32_t n);

// Runs the cascade over n samples from `in` to `out`, carrying the delay
// lines across calls: the wavefront on the best path for blocks where it is
// faster, the plain recursion otherwise. Does nothing for null pointers or
// n < 1; with no section, out is a copy of in.
void RunBiquadCascade(BiquadStates& states, const double* in, double* out, int32_t n);

// The wavefront on a chosen path whatever the block length, for tests and
// benchmarks. An unsupported path falls back to Portable.
void RunBiquadCascadeWith(KernelPath path, BiquadStates& states, const double* in, double* out, int32_t n);
