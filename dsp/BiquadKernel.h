#pragma once
#include <cstdint>

#include "dsp/BiquadStates.h"
#include "dsp/KernelPath.h"

// The fast second-order cascade kernel the audio path runs: a wavefront over
// the sections (BiquadWavefront.h), with the same instruction-set paths as
// the fourth-order kernel (KernelPath) and the same guarantee: output and
// state are bit for bit those of RunBiquadCascadeReference (BiquadFilter.h).
// Allocates nothing, takes no lock, makes no system call. `in` and `out` are
// the same array or do not overlap at all.

// The path and the block lengths RunBiquadCascade runs the wavefront for, a
// cascade of `sections` sections on this CPU: the widest registers it has,
// from the block length where the wavefront (which fills and drains over two
// steps per section and pass) costs less than the plain recursion section
// after section. A single section has nothing to run side by side and always
// runs the plain recursion. BiquadStates::Prepare stores the plan, so a call
// decides by one comparison.
BiquadPlan ChooseBiquadPlan(int32_t sections);

// The path the plan takes on this CPU: Avx512, else Avx2, else Avx, else
// Portable.
KernelPath BestBiquadPath();

// Runs the cascade over n samples from `in` to `out`, carrying the state
// across calls, as the table's plan says: the wavefront for long blocks, the
// plain recursion otherwise. Does nothing for null pointers or n < 1; with no
// section, out is a copy of in.
void RunBiquadCascade(BiquadStates& states, const double* in, double* out, int32_t n);

// The wavefront on a chosen path whatever the block length, for tests and
// benchmarks. An unsupported path falls back to Portable.
void RunBiquadCascadeWith(KernelPath path, BiquadStates& states, const double* in, double* out, int32_t n);
