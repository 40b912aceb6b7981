#include "dsp/BiquadKernel.h"

#include <array>
#include <climits>
#include <utility>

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

BiquadPlan::Entry EntryOf(KernelPath path) { return wavefront::EntryOn(path, kEntries); }

// Sections 1 .. count-1 in place, apart from the first section's loop so
// that a single section runs without saving registers for the others.
[[gnu::noinline]] void RunLaterSections(BiquadStates& states, double* out, int32_t n) {
  for (int32_t s = 1; s < states.Count(); ++s) FilterBiquadReference(states, s, out, out, n);
}

// A block of N samples (N at most kShortBlock) kept in registers while every
// section runs over it in turn: a section's outputs reach the next section
// without a store and a reload, and the processor overlaps consecutive
// sections by itself. Each sample goes through the operations of
// FilterBiquadReference in the same order, so the bits are the same.
constexpr int32_t kShortBlock = 8;

template <int N>
void RunShortBlock(BiquadStates& st, const double* in, double* out) {
  double v[N];
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) v[i] = in[i];
  const int32_t count = st.Count();
  for (int32_t s = 0; s < count; ++s) {
    const auto k = static_cast<size_t>(s);
    BiquadSection section(st, k);
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) v[i] = section.Step(v[i]);
    section.Save(st, k);
  }
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) out[i] = v[i];
}

using ShortBlockEntry = void (*)(BiquadStates&, const double*, double*);

template <size_t... I>
constexpr std::array<ShortBlockEntry, sizeof...(I)> ShortBlockEntries(std::index_sequence<I...>) {
  return {RunShortBlock<static_cast<int>(I) + 1>...};
}

// Entry n - 1 runs blocks of n samples.
constexpr auto kShortBlockEntries = ShortBlockEntries(std::make_index_sequence<kShortBlock>());

}  // namespace

KernelPath BestBiquadPath() {
  for (const KernelPath path : {KernelPath::Avx512, KernelPath::Avx2, KernelPath::Avx})
    if (KernelPathSupported(path)) return path;
  return KernelPath::Portable;
}

// Measured: the wavefront wins from 32 samples for 2 or 3 sections, from 16
// for 4 to 7, from 8 for 8 to 16, from 12 for 17 to 24 and from 16 for more
// (whose passes of up to 32 lanes fill and drain over more steps).
BiquadPlan ChooseBiquadPlan(int32_t sections) {
  BiquadPlan plan;
  if (sections < 2) return plan;
  plan.wavefront = EntryOf(BestBiquadPath());
  plan.wavefrontFrom = sections < 4 ? 32 : sections < 8 ? 16 : sections <= 16 ? 8 : sections <= 24 ? 12 : 16;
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
  // Short blocks: the plain recursion section after section. Up to
  // kShortBlock samples through two sections or more the block stays in
  // registers. Otherwise, up to 8 sections, the first runs straight from
  // `in` into `out` (the same operations as the reference, without its
  // copy, which is a good part of the cost of so short a cascade); longer
  // cascades run the reference itself (measured no faster the other way).
  const int32_t count = states.Count();
  if (count > 1 && n <= kShortBlock) {
    kShortBlockEntries[static_cast<size_t>(n - 1)](states, in, out);
    return;
  }
  if (count < 1 || count > 8) {
    RunBiquadCascadeReference(states, in, out, n);
    return;
  }
  FilterBiquadReference(states, 0, in, out, n);
  if (count > 1) RunLaterSections(states, out, n);
}
