#pragma once
// The wavefront kernel of fourth-order sections in transposed direct form II
// (the shared machinery is dsp/Wavefront.h). Every lane performs the
// operations of the plain recursion of order M in the same order, without
// multiply-add contraction:
//   y       = b0*x + d0
//   d[i]    = (d[i+1] + b[i+1]*x) - a[i+1]*y     (i = 0 .. M-2)
//   d[M-1]  = b[M]*x - a[M]*y
// so the output and the delay lines are bit for bit those of
// RunCascadeReference (FourthOrderFilter.h). States provides kOrder (M),
// kTaps (2M + 1, b0..bM then a1..aM), Count(), TapRow(m) and DelayRow(m)
// with rows padded to a multiple of the widest register.
#include <cstddef>
#include <cstdint>

#include "dsp/Wavefront.h"

namespace wavefront {

// The state of one pass: taps and delay lines of G registers of sections, the
// outputs of the last two steps and each lane's position in the wavefront.
template <class V, int G, int M>
struct Pass {
  V tap[2 * M + 1][G];
  V d[M][G];
  V y[G];       // outputs of step t - 1
  V yOlder[G];  // outputs of step t - 2 (read by the next lane at skew 2)
  V lag[G];
};

// One time step t of the wavefront: lane j filters sample t - kSkew*j. In a
// masked step (the wavefront filling or draining) lanes whose sample lies
// outside 0..n-1 keep their delay lines.
template <class V, int G, int M, int kSkew, bool Masked>
[[gnu::always_inline]] inline void Step(Pass<V, G, M>& p, double input, double t, double n) {
  static_assert(kSkew == 1 || kSkew == 2);
  const V* const from = kSkew == 1 ? p.y : p.yOlder;
  V in;
  Splat(in, input);
  V x[G];
  ShiftIn(x[0], in, from[0]);
#pragma GCC unroll 8
  for (int g = 1; g < G; ++g) ShiftIn(x[g], from[g - 1], from[g]);
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
    const V y = p.tap[0][g] * x[g] + p.d[0][g];
    V next[M];
#pragma GCC unroll 4
    for (int i = 0; i + 1 < M; ++i)
      next[i] = (p.d[i + 1][g] + p.tap[i + 1][g] * x[g]) - p.tap[M + 1 + i][g] * y;
    next[M - 1] = p.tap[M][g] * x[g] - p.tap[2 * M][g] * y;
    if constexpr (Masked) {
      V tv, nv, zero{};
      Splat(tv, t);
      Splat(nv, n);
      const V k = tv - p.lag[g];  // the lane's sample index, exact in double
      const auto active = (k >= zero) & (k < nv);
#pragma GCC unroll 4
      for (int i = 0; i < M; ++i) p.d[i][g] = active ? next[i] : p.d[i][g];
    } else {
#pragma GCC unroll 4
      for (int i = 0; i < M; ++i) p.d[i][g] = next[i];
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
template <class V, int G, int kSkew, class States>
[[gnu::always_inline]] inline void RunPass(States& st, int32_t s0, int32_t real, const double* src,
                                           double* dst, int32_t n) {
  constexpr int W = Lanes<V>::kWidth;
  constexpr int M = States::kOrder;
  Pass<V, G, M> p;
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(g * W);
    for (int m = 0; m < 2 * M + 1; ++m) Load(p.tap[m][g], st.TapRow(m) + col);
    for (int m = 0; m < M; ++m) Load(p.d[m][g], st.DelayRow(m) + col);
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
    Step<V, G, M, kSkew, true>(p, t < count ? src[t] : 0.0, static_cast<double>(t), nd);
  }
  for (; t < count; ++t) {  // every lane busy
    Step<V, G, M, kSkew, false>(p, src[t], 0.0, 0.0);
    dst[t - lag] = p.y[G - 1][lastLane];
  }
  for (; t < end; ++t) {  // draining: the last lanes finish
    Step<V, G, M, kSkew, true>(p, 0.0, static_cast<double>(t), nd);
    dst[t - lag] = p.y[G - 1][lastLane];
  }
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(g * W);
    for (int m = 0; m < M; ++m) Store(st.DelayRow(m) + col, p.d[m][g]);
  }
}

// A pass of as many registers as its sections need (1 .. kMaxGroups).
template <class V, int kSkew, int G, int kMaxGroups, class States>
[[gnu::always_inline]] inline void RunPassOfGroups(int groups, States& st, int32_t s0, int32_t real,
                                                   const double* src, double* dst, int32_t n) {
  if constexpr (G < kMaxGroups) {
    if (groups > G) {
      RunPassOfGroups<V, kSkew, G + 1, kMaxGroups>(groups, st, s0, real, src, dst, n);
      return;
    }
  }
  RunPass<V, G, kSkew>(st, s0, real, src, dst, n);
}

// Passes of up to kMaxGroups registers over the whole cascade; the first
// reads `in`, the later ones work in place on `out`, the sections spread
// over the passes by PassLanes.
template <class V, int kSkew, int kMaxGroups, class States>
[[gnu::always_inline]] inline void RunPasses(States& st, const double* in, double* out, int32_t n) {
  constexpr int W = Lanes<V>::kWidth;
  constexpr int32_t kPassLanes = kMaxGroups * W;
  const int32_t total = st.Count();
  const int32_t passes = (total + kPassLanes - 1) / kPassLanes;
  const double* src = in;
  int32_t s0 = 0;
  for (int32_t pass = 0; pass < passes; ++pass) {
    const int32_t left = total - s0;
    if (left <= 0) break;
    const int32_t real = PassLanes(left, passes - pass, kPassLanes, W);
    const int groups = (real + W - 1) / W;
    RunPassOfGroups<V, kSkew, 1, kMaxGroups>(groups, st, s0, real, src, out, n);
    src = out;
    s0 += real;
  }
}

// The run on a chosen path (EntryOn: Portable where the CPU cannot run the
// path or the build has no code for it).
template <class States>
inline void RunOnPath(KernelPath path, const PathEntries<States>& entries, States& st, const double* in,
                      double* out, int32_t n) {
  EntryOn(path, entries)(st, in, out, n);
}

}  // namespace wavefront
