#include "dsp/CascadeKernel.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "dsp/BlockFilter.h"
#include "dsp/VectorOps.h"

namespace {

// Compiler vectors: element-wise + - * of these are the plain IEEE operations
// of each lane, so a lane computes exactly what the scalar recursion does.
// The kernel templates below carry no target of their own; they are inlined
// into the per-path entry functions, whose target attribute decides the
// instructions (xmm, ymm or zmm registers).
typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));
typedef double V8 __attribute__((vector_size(64)));

template <class V> struct Lanes;
template <> struct Lanes<V2> {
  static constexpr int kWidth = 2;
};
template <> struct Lanes<V4> {
  static constexpr int kWidth = 4;
};
template <> struct Lanes<V8> {
  static constexpr int kWidth = 8;
};

// Registers running side by side in one pass over the block. Two independent
// recursions keep the floating-point ports busy while each waits for its own
// latency; more would spill the delay lines out of the registers.
constexpr int kGroups = 2;

// The wavefront's skew: lane j filters sample t - kSkew*j at step t, so a lane
// reads the output its predecessor produced kSkew steps earlier. A skew of 2
// takes the lane shift off the step-to-step critical path (measured about 20%
// faster for 2- and 4-wide registers); the 8-wide register is best at 1.

// The state of one pass: taps and delay lines of G registers of sections, the
// outputs of the last two steps and each lane's position in the wavefront.
template <class V, int G> struct Pass {
  V tap[SectionStates::kTaps][G];
  V d[4][G];
  V y[G];      // outputs of step t - 1
  V yOlder[G];  // outputs of step t - 2 (read by the next lane at skew 2)
  V lag[G];
};

// Every lane set to x (an initialiser list, so the compiler emits one
// broadcast instead of lane-by-lane inserts).
template <class V, size_t... I>
[[gnu::always_inline]] inline void SplatLanes(V& v, double x, std::index_sequence<I...>) {
  v = V{((void)I, x)...};
}
template <class V>
[[gnu::always_inline]] inline void Splat(V& v, double x) {
  SplatLanes(v, x, std::make_index_sequence<Lanes<V>::kWidth>{});
}

template <class V>
[[gnu::always_inline]] inline void Load(V& v, const double* p) {
  std::memcpy(&v, p, sizeof(V));
}

template <class V>
[[gnu::always_inline]] inline void Store(double* p, const V& v) {
  std::memcpy(p, &v, sizeof(V));
}

// The wavefront's inputs: [prev[W-1], y[0], ..., y[W-2]]. Lane 0 takes the
// last lane of the register before it (or the new input sample), every other
// lane the output of the lane below it from the previous step.
template <class V>
[[gnu::always_inline]] inline void ShiftIn(V& x, const V& prev, const V& y) {
  if constexpr (Lanes<V>::kWidth == 2) {
    x = __builtin_shufflevector(prev, y, 1, 2);
  } else if constexpr (Lanes<V>::kWidth == 4) {
    x = __builtin_shufflevector(prev, y, 3, 4, 5, 6);
  } else {
    x = __builtin_shufflevector(prev, y, 7, 8, 9, 10, 11, 12, 13, 14);
  }
}

// One time step t of the wavefront: lane j filters sample t - kSkew*j. In a masked
// step (the wavefront filling or draining) lanes whose sample lies outside
// 0..n-1 keep their delay lines.
template <class V, int G, int kSkew, bool Masked>
[[gnu::always_inline]] inline void Step(Pass<V, G>& p, double input, double t, double n) {
  static_assert(kSkew == 1 || kSkew == 2);
  const V* const from = kSkew == 1 ? p.y : p.yOlder;
  V in;
  Splat(in, input);
  V x[G];
  ShiftIn(x[0], in, from[0]);
#pragma GCC unroll 4
  for (int g = 1; g < G; ++g) ShiftIn(x[g], from[g - 1], from[g]);
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    const V y = p.tap[0][g] * x[g] + p.d[0][g];
    const V d0 = (p.d[1][g] + p.tap[1][g] * x[g]) - p.tap[5][g] * y;
    const V d1 = (p.d[2][g] + p.tap[2][g] * x[g]) - p.tap[6][g] * y;
    const V d2 = (p.d[3][g] + p.tap[3][g] * x[g]) - p.tap[7][g] * y;
    const V d3 = p.tap[4][g] * x[g] - p.tap[8][g] * y;
    if constexpr (Masked) {
      V tv, nv, zero{};
      Splat(tv, t);
      Splat(nv, n);
      const V k = tv - p.lag[g];  // the lane's sample index, exact in double
      const auto active = (k >= zero) & (k < nv);
      p.d[0][g] = active ? d0 : p.d[0][g];
      p.d[1][g] = active ? d1 : p.d[1][g];
      p.d[2][g] = active ? d2 : p.d[2][g];
      p.d[3][g] = active ? d3 : p.d[3][g];
    } else {
      p.d[0][g] = d0;
      p.d[1][g] = d1;
      p.d[2][g] = d2;
      p.d[3][g] = d3;
    }
    if constexpr (kSkew == 2) p.yOlder[g] = p.y[g];
    p.y[g] = y;
  }
}

// One pass of G registers over the sections s0 .. s0+real-1 (real > (G-1)*W,
// the rest of the last register is padding and never feeds a real lane).
// Sample i of the pass's output leaves the last real lane at step
// i + kSkew*(real - 1); src may equal dst because step t reads src[t] before
// it writes dst[t - kSkew*(real - 1)].
template <class V, int G, int kSkew>
[[gnu::always_inline]] inline void RunPass(SectionStates& st, int32_t s0, int32_t real,
                                           const double* src, double* dst, int32_t n) {
  constexpr int W = Lanes<V>::kWidth;
  Pass<V, G> p;
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(g * W);
    for (int m = 0; m < SectionStates::kTaps; ++m) Load(p.tap[m][g], st.TapRow(m) + col);
    for (int m = 0; m < 4; ++m) Load(p.d[m][g], st.DelayRow(m) + col);
    p.y[g] = V{};
    p.yOlder[g] = V{};
    for (int i = 0; i < W; ++i) p.lag[g][i] = static_cast<double>(kSkew * (g * W + i));
  }
  const int64_t lag = kSkew * (real - 1);
  const int lastLane = real - 1 - (G - 1) * W;
  const int64_t count = n;
  const int64_t end = count + lag;
  const auto nd = static_cast<double>(n);
  int64_t t = 0;
  for (; t < lag; ++t) {  // filling: the first lanes start
    Step<V, G, kSkew, true>(p, t < count ? src[t] : 0.0, static_cast<double>(t), nd);
  }
  for (; t < count; ++t) {  // every lane busy
    Step<V, G, kSkew, false>(p, src[t], 0.0, 0.0);
    dst[t - lag] = p.y[G - 1][lastLane];
  }
  for (; t < end; ++t) {  // draining: the last lanes finish
    Step<V, G, kSkew, true>(p, 0.0, static_cast<double>(t), nd);
    dst[t - lag] = p.y[G - 1][lastLane];
  }
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(g * W);
    for (int m = 0; m < 4; ++m) Store(st.DelayRow(m) + col, p.d[m][g]);
  }
}

// Passes of kGroups registers over the whole cascade; the first reads `in`,
// the later ones work in place on `out`.
template <class V, int kSkew>
[[gnu::always_inline]] inline void RunPasses(SectionStates& st, const double* in, double* out, int32_t n) {
  constexpr int W = Lanes<V>::kWidth;
  constexpr int32_t kPassLanes = kGroups * W;
  const int32_t total = st.Count();
  const double* src = in;
  for (int32_t s0 = 0; s0 < total; s0 += kPassLanes) {
    const int32_t real = std::min(kPassLanes, total - s0);
    if (real > W) {
      RunPass<V, 2, kSkew>(st, s0, real, src, out, n);
    } else {
      RunPass<V, 1, kSkew>(st, s0, real, src, out, n);
    }
    src = out;
  }
}
static_assert(kGroups == 2, "RunPasses dispatches one or two registers per pass");

void RunPortable(SectionStates& st, const double* in, double* out, int32_t n) { RunPasses<V2, 2>(st, in, out, n); }

#if defined(__x86_64__) || defined(__i386__)
#define VIRELANCE_X86_PATHS 1
__attribute__((target("avx"))) void RunAvx(SectionStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2>(st, in, out, n);
}
__attribute__((target("avx2"))) void RunAvx2(SectionStates& st, const double* in, double* out, int32_t n) {
  RunPasses<V4, 2>(st, in, out, n);
}
__attribute__((target("avx512f"))) void RunAvx512(SectionStates& st, const double* in, double* out,
                                                   int32_t n) {
  RunPasses<V8, 1>(st, in, out, n);
}
#endif

// An incomplete table: the existing sections one after the other, in place.
void RunExistingSections(SectionStates& st, const double* in, double* out, int32_t n) {
  CopyDoubles(in, out, n);
  for (int32_t s = 0; s < st.Count(); ++s) FilterBlockReference(st, s, out, out, n);
}

}  // namespace

bool KernelPathSupported(KernelPath path) {
  switch (path) {
    case KernelPath::Portable:
      return true;
#ifdef VIRELANCE_X86_PATHS
    case KernelPath::Avx:
      return __builtin_cpu_supports("avx");
    case KernelPath::Avx2:
      return __builtin_cpu_supports("avx2");
    case KernelPath::Avx512:
      return __builtin_cpu_supports("avx512f");
#endif
    default:
      return false;
  }
}

// 256-bit registers are preferred over 512-bit ones: a cascade of 8 sections
// fills a single 512-bit register, whose one recursion then waits on its own
// latency, and measured it is no faster than two 256-bit registers.
KernelPath BestKernelPath() {
  if (KernelPathSupported(KernelPath::Avx2)) return KernelPath::Avx2;
  if (KernelPathSupported(KernelPath::Avx)) return KernelPath::Avx;
  return KernelPath::Portable;
}

const char* KernelPathName(KernelPath path) {
  switch (path) {
    case KernelPath::Avx:
      return "avx";
    case KernelPath::Avx2:
      return "avx2";
    case KernelPath::Avx512:
      return "avx512";
    default:
      return "portable";
  }
}

void RunCascadeWith(KernelPath path, SectionStates& states, const double* in, double* out, int32_t n) {
  if (in == nullptr || out == nullptr || n < 1) return;
  if (!states.Complete()) {
    RunExistingSections(states, in, out, n);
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

void RunCascade(SectionStates& states, const double* in, double* out, int32_t n) {
  RunCascadeWith(BestKernelPath(), states, in, out, n);
}
