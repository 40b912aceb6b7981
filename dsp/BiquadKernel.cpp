#include "dsp/BiquadKernel.h"

#include "dsp/BiquadFilter.h"
#include "dsp/VectorOps.h"
#include "dsp/Wavefront.h"

namespace {

using wavefront::RunPasses;
using wavefront::V2;
using wavefront::V4;
using wavefront::V8;

// A second-order section holds five taps and two delay values, so more
// registers of sections fit side by side than for fourth-order ones: three
// 4-wide registers (27 of the 16 ymm registers' worth of values, the taps
// reloaded from the first-level cache) cover the latency of the recursion.
// The 8-wide register is best at skew 1 with three registers (measured).
void RunPortable(BiquadStates& st, const double* in, double* out, int32_t n) { RunPasses<V2, 2, 2>(st, in, out, n); }

#if defined(__x86_64__) || defined(__i386__)
#define VIRELANCE_X86_PATHS 1
__attribute__((target("avx"))) void RunAvx(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2, 3>(st, in, out, n);
}
__attribute__((target("avx2"))) void RunAvx2(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2, 3>(st, in, out, n);
}
__attribute__((target("avx512f"))) void RunAvx512(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V8, 1, 3>(st, in, out, n);
}
#endif

}  // namespace

// 256-bit registers are preferred: measured, three 4-wide registers per pass
// run 21 and 53 sections faster than the 8-wide path, whose lane shifts and
// broadcasts compete with the arithmetic for the same port.
KernelPath BestBiquadPath() {
  for (const KernelPath path : {KernelPath::Avx2, KernelPath::Avx})
    if (KernelPathSupported(path)) return path;
  return KernelPath::Portable;
}

// Measured: from 8 sections the wavefront wins from 16 samples on, with
// fewer sections (less to run side by side) from 32 on.
bool UsesWavefront(int32_t sections, int32_t n) { return sections >= 2 && n >= (sections < 8 ? 32 : 16); }

void RunBiquadCascadeWith(KernelPath path, BiquadStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  if (!states.Complete()) {
    CopyDoubles(in, out, n);
    return;
  }
  if (!KernelPathSupported(path)) path = KernelPath::Portable;
  switch (path) {
#ifdef VIRELANCE_X86_PATHS
    case KernelPath::Avx:
      RunAvx(states, in, out, n);
      return;
    case KernelPath::Avx2:
      RunAvx2(states, in, out, n);
      return;
    case KernelPath::Avx512:
      RunAvx512(states, in, out, n);
      return;
#endif
    default:
      RunPortable(states, in, out, n);
      return;
  }
}

void RunBiquadCascade(BiquadStates& states, const double* in, double* out, int32_t n) {
  if (UsesWavefront(states.Count(), n))
    RunBiquadCascadeWith(BestBiquadPath(), states, in, out, n);
  else
    RunBiquadCascadeReference(states, in, out, n);
}
