#pragma once
#include <cstdint>

#include "dsp/SectionStates.h"

// The fast cascade kernel. It runs the sections as a wavefront: lane j of a
// SIMD register holds section s0 + j, which at time step t filters sample
// t - k*j (k = 1 or 2), so every lane takes its predecessor's output of k
// steps before as its input and no section waits for a whole block of its
// predecessor. Two registers run side by side to hide the latency of the
// recursion; the sections are processed in passes of two registers' worth. Every lane
// performs the operations of the plain recursion in the same order, without
// multiply-add contraction, so the output and the delay lines are bit for bit
// those of RunCascadeReference.
//
// RunCascade allocates nothing, takes no lock and makes no system call.

// Instruction-set paths of the kernel. Portable uses 2-wide vectors (SSE2 on
// x86-64, the compiler's generic vectors elsewhere); Avx and Avx2 4-wide,
// Avx512 8-wide registers, compiled through target attributes (the build uses
// no -march) and usable only where the CPU reports them. All give the same
// bits.
enum class KernelPath { Portable, Avx, Avx2, Avx512 };

// Whether this CPU (and its operating system) can run the path.
bool KernelPathSupported(KernelPath path);
// The path RunCascade takes: Avx2, else Avx, else Portable.
KernelPath BestKernelPath();
const char* KernelPathName(KernelPath path);

// Runs the cascade over n samples from `in` to `out` (the same array or not
// overlapping at all), carrying the delay lines across calls exactly like the
// reference. When the table is Complete(), the wavefront kernel runs; when it
// is not, the existing sections run one after the other with the plain block
// filter (no section existing: out is a copy of in). Either way the result
// equals RunCascadeReference's. Does nothing for null pointers or n < 1.
void RunCascade(SectionStates& states, const double* in, double* out, int32_t n);

// The same with a chosen path, for tests and benchmarks. An unsupported path
// falls back to Portable.
void RunCascadeWith(KernelPath path, SectionStates& states, const double* in, double* out, int32_t n);
