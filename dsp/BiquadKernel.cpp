#include "dsp/BiquadKernel.h"

#include <climits>

#include "dsp/BiquadFilter.h"
#include "dsp/BiquadWavefront.h"
#include "dsp/VectorOps.h"

namespace {

using wavefront::RunBiquadPasses;
using wavefront::V2;
using wavefront::V4;

// Registers side by side per pass. Each register step is nine arithmetic
// operations and one lane shift; with three registers a step is bound by the
// arithmetic ports, not by the recursion's chain of one product and one
// difference (measured: more registers spill, fewer wait on the chain).
void RunPortable(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunBiquadPasses<V2, 3>(st, in, out, n);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void RunAvx(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunBiquadPasses<V4, 3>(st, in, out, n);
}
__attribute__((target("avx2"))) void RunAvx2(BiquadStates& st, const double* in, double* out, int32_t n) {
  RunBiquadPasses<V4, 3>(st, in, out, n);
}
#endif
#if defined(__x86_64__)
constexpr wavefront::PathEntries<BiquadStates> kEntries{RunPortable, RunAvx, RunAvx2, RunBiquadPassesAvx512};
#elif defined(__i386__)
constexpr wavefront::PathEntries<BiquadStates> kEntries{RunPortable, RunAvx, RunAvx2, nullptr};
#else
constexpr wavefront::PathEntries<BiquadStates> kEntries{RunPortable, nullptr, nullptr, nullptr};
#endif

BiquadPlan::Entry EntryOf(KernelPath path) {
  BiquadPlan::Entry entry = nullptr;
  switch (path) {
    case KernelPath::Avx:
      entry = kEntries.avx;
      break;
    case KernelPath::Avx2:
      entry = kEntries.avx2;
      break;
    case KernelPath::Avx512:
      entry = kEntries.avx512;
      break;
    default:
      break;
  }
  return entry != nullptr && KernelPathSupported(path) ? entry : kEntries.portable;
}

// Sections 1 .. count-1 in place, apart from the first section's loop so
// that a single section runs without saving registers for the others.
[[gnu::noinline]] void RunLaterSections(BiquadStates& states, double* out, int32_t n) {
  for (int32_t s = 1; s < states.Count(); ++s) FilterBiquadReference(states, s, out, out, n);
}

}  // namespace

KernelPath BestBiquadPath() {
  for (const KernelPath path : {KernelPath::Avx512, KernelPath::Avx2, KernelPath::Avx})
    if (KernelPathSupported(path)) return path;
  return KernelPath::Portable;
}

// Measured: the wavefront wins from 32 samples for 2 or 3 sections, from 16
// for 4 to 7, from 8 for 8 to 16 and from 12 for more (whose passes fill and
// drain over more steps).
BiquadPlan ChooseBiquadPlan(int32_t sections) {
  BiquadPlan plan;
  if (sections < 2) return plan;
  plan.wavefront = EntryOf(BestBiquadPath());
  plan.wavefrontFrom = sections < 4 ? 32 : sections < 8 ? 16 : sections <= 16 ? 8 : 12;
  return plan;
}

void RunBiquadCascadeWith(KernelPath path, BiquadStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  if (!states.Complete()) {
    CopyDoubles(in, out, n);
    return;
  }
  EntryOf(path)(states, in, out, n);
}

void RunBiquadCascade(BiquadStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  const BiquadPlan& plan = states.Plan();
  if (n >= plan.wavefrontFrom) {
    plan.wavefront(states, in, out, n);
    return;
  }
  // Short blocks: the plain recursion section after section, the first
  // section straight from `in` into `out` (the same operations as the
  // reference, without its copy).
  const int32_t count = states.Count();
  if (count < 1) {
    CopyDoubles(in, out, n);
    return;
  }
  FilterBiquadReference(states, 0, in, out, n);
  if (count > 1) RunLaterSections(states, out, n);
}
