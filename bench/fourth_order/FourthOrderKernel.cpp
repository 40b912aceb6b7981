#include "bench/fourth_order/FourthOrderKernel.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "bench/fourth_order/FourthOrderFilter.h"
#include "bench/fourth_order/FourthOrderWavefront.h"
#include "dsp/VectorOps.h"

namespace {

using wavefront::RunPasses;
using wavefront::V2;
using wavefront::V4;
using wavefront::V8;

// Registers running side by side in one pass over the block. Two independent
// recursions keep the floating-point ports busy while each waits for its own
// latency; more would spill the four delay lines out of the registers.
constexpr int kGroups = 2;

// The wavefront's skew: lane j filters sample t - kSkew*j at step t, so a lane
// reads the output its predecessor produced kSkew steps earlier. A skew of 2
// takes the lane shift off the step-to-step critical path (measured about 20%
// faster for 2- and 4-wide registers); the 8-wide register is best at 1.

void RunPortable(FourthOrderStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V2, 2, kGroups>(st, in, out, n);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void RunAvx(FourthOrderStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2, kGroups>(st, in, out, n);
}
__attribute__((target("avx2"))) void RunAvx2(FourthOrderStates& st, const double* in, double* out,
                                             int32_t n) {
  RunPasses<V4, 2, kGroups>(st, in, out, n);
}
__attribute__((target("avx512f"))) void RunAvx512(FourthOrderStates& st, const double* in, double* out,
                                                  int32_t n) {
  RunPasses<V8, 1, kGroups>(st, in, out, n);
}
constexpr wavefront::PathEntries<FourthOrderStates> kEntries{RunPortable, RunAvx, RunAvx2, RunAvx512};
#else
constexpr wavefront::PathEntries<FourthOrderStates> kEntries{RunPortable, nullptr, nullptr, nullptr};
#endif

// An incomplete table: the existing sections one after the other, in place.
void RunExistingSections(FourthOrderStates& st, const double* in, double* out, int32_t n) {
  CopyDoubles(in, out, n);
  for (int32_t s = 0; s < st.Count(); ++s) FilterBlockReference(st, s, out, out, n);
}

}  // namespace

// 256-bit registers are preferred over 512-bit ones: a cascade of 8 sections
// fills a single 512-bit register, whose one recursion then waits on its own
// latency, and measured it is no faster than two 256-bit registers.
KernelPath BestKernelPath() {
  if (KernelPathSupported(KernelPath::Avx2)) return KernelPath::Avx2;
  if (KernelPathSupported(KernelPath::Avx)) return KernelPath::Avx;
  return KernelPath::Portable;
}

void RunCascadeWith(KernelPath path, FourthOrderStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  if (!states.Complete()) {
    RunExistingSections(states, in, out, n);
    return;
  }
  wavefront::RunOnPath(path, kEntries, states, in, out, n);
}

void RunCascade(FourthOrderStates& states, const double* in, double* out, int32_t n) {
  RunCascadeWith(BestKernelPath(), states, in, out, n);
}
