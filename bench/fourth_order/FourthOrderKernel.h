#pragma once
#include <cstdint>

#include "bench/fourth_order/FourthOrderStates.h"
#include "dsp/KernelPath.h"

// The fast fourth-order kernel, the baseline the benchmarks measure the
// second-order audio path against. It runs the sections as a wavefront:
// lane j of a SIMD register holds section s0 + j, which at time step t
// filters sample t - k*j (k = 1 or 2), so every lane takes its predecessor's
// output of k steps before as its input and no section waits for a whole
// block of its predecessor. Two registers run side by side to hide the
// latency of the recursion; the sections are processed in passes of two
// registers' worth. Every lane performs the operations of the plain
// recursion in the same order, without multiply-add contraction, so the
// output and the delay lines are bit for bit those of RunCascadeReference.
//
// RunCascade allocates nothing, takes no lock and makes no system call.

// The path RunCascade takes: Avx2, else Avx, else Portable.
KernelPath BestKernelPath();

// Runs the cascade over n samples from `in` to `out` (the same array or not
// overlapping at all), carrying the delay lines across calls exactly like the
// reference. When the table is Complete(), the wavefront kernel runs; when it
// is not, the existing sections run one after the other with the plain block
// filter (no section existing: out is a copy of in). Either way the result
// equals RunCascadeReference's. Does nothing for null pointers or n < 1.
void RunCascade(FourthOrderStates& states, const double* in, double* out, int32_t n);

// The same with a chosen path, for tests and benchmarks. An unsupported path
// falls back to Portable.
void RunCascadeWith(KernelPath path, FourthOrderStates& states, const double* in, double* out, int32_t n);
