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
void RunPortable(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V2, 2, 2>(st, in, out, n);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void RunAvx(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2, 3>(st, in, out, n);
}
__attribute__((target("avx2"))) void RunAvx2(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2, 3>(st, in, out, n);
}
__attribute__((target("avx512f"))) void RunAvx512(BiquadStates& st, const double* in, double* out,
                                                  int32_t n) {
  RunPasses<V8, 1, 3>(st, in, out, n);
}
constexpr wavefront::PathEntries<BiquadStates> kEntries{RunPortable, RunAvx, RunAvx2, RunAvx512};
#else
constexpr wavefront::PathEntries<BiquadStates> kEntries{RunPortable, nullptr, nullptr, nullptr};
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
  wavefront::RunOnPath(path, kEntries, states, in, out, n);
}

void RunBiquadCascade(BiquadStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  const int32_t count = states.Count();
  if (UsesWavefront(count, n)) {
    RunBiquadCascadeWith(BestBiquadPath(), states, in, out, n);
    return;
  }
  // Short blocks: the plain recursion section after section.
  CopyDoubles(in, out, n);
  for (int32_t s = 0; s < count; ++s) FilterBiquadReference(states, s, out, out, n);
}
