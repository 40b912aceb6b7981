#pragma once
// The wavefront kernel of second-order sections (private to dsp/).
//
// Lane j of a SIMD register holds section s0 + j, which at time step t
// filters sample t - 2j: every lane takes as its input the output its
// predecessor produced two steps before, so the lane shift is off the
// step-to-step critical path. G registers run side by side. Every lane
// performs the operations of FilterBiquadReference (BiquadFilter.h) in the
// same order, without multiply-add contraction:
//   y  = (p + b0*x) - a1*y1
//   p  = (b1*x + b2*x1) - a2*y1
//   x1 = x, y1 = y
// so output and state are bit for bit those of the plain recursion run
// section after section. The loop-carried chain of a section is one product
// and one difference (y1 -> a1*y1 -> y); p takes two steps to come round.
//
// The templates carry no target of their own: they are inlined into the
// per-path entry functions, whose target attribute decides the instructions
// (xmm or ymm registers). The 8-wide path
// is the same wavefront written with AVX-512 intrinsics
// (BiquadKernelAvx512.cpp), where the compiler keeps the state of three
// registers side by side in registers and the lane shift is one valignq.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "dsp/BiquadStates.h"
#include "dsp/Wavefront.h"

namespace wavefront {

// One pass of G registers. The state of every lane is p, x1 and y1; the
// outputs of the last two steps (ya, yb) feed the next lanes. In the steps
// where the wavefront fills or drains (masked steps), lanes whose sample lies
// outside 0..n-1 keep p, x1 and y1 (y1 then lives in `held`), while ya and
// yb always take the new outputs. Two consecutive steps swap the roles of
// xa/xb and ya/yb, so no value is ever copied from register to register.
template <class V, int G>
struct BiquadPass {
  V b0[G], b1[G], b2[G], a1[G], a2[G];
  V p[G], xa[G], xb[G], ya[G], yb[G], held[G];
  V lag[G];  // each lane's delay: 2 * its index in the pass

  // Step `B` (false: x1 in xa, y1 in ya, y2 in yb; true: the other way
  // round); the new x goes where x1 was not, the new y where y2 was.
  template <bool B, bool Masked>
  [[gnu::always_inline]] void Step(const V& in, double t, const V& count) {
    V(&x1)[G] = B ? xb : xa;
    V(&xNew)[G] = B ? xa : xb;
    V(&y1)[G] = B ? yb : ya;
    V(&y2)[G] = B ? ya : yb;
    V x[G];
    ShiftIn(x[0], in, y2[0]);
#pragma GCC unroll 8
    for (int g = 1; g < G; ++g) ShiftIn(x[g], y2[g - 1], y2[g]);
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
      const V last = Masked ? held[g] : y1[g];
      const V y = (p[g] + b0[g] * x[g]) - a1[g] * last;
      const V next = (b1[g] * x[g] + b2[g] * x1[g]) - a2[g] * last;
      if constexpr (Masked) {
        V tv, zero{};
        Splat(tv, t);
        const V k = tv - lag[g];  // the lane's sample index, exact in double
        const auto active = (k >= zero) & (k < count);
        p[g] = active ? next : p[g];
        xNew[g] = active ? x[g] : x1[g];
        held[g] = active ? y : held[g];
      } else {
        p[g] = next;
        xNew[g] = x[g];
      }
      y2[g] = y;
    }
  }

  // The outputs of the newest step: after step B = false in yb, else in ya.
  template <bool B>
  [[gnu::always_inline]] const V& Newest() const {
    return B ? ya[G - 1] : yb[G - 1];
  }

  // After one single step the roles stay swapped; this swaps them back.
  [[gnu::always_inline]] void SwapRoles() {
    for (int g = 0; g < G; ++g) {
      std::swap(xa[g], xb[g]);
      std::swap(ya[g], yb[g]);
    }
  }
};

// The output sample of the last real lane after a step (one store of the
// register and one load; a copy through memcpy would move it lane by lane
// through integer registers).
template <class V>
[[gnu::always_inline]] inline double LaneOf(const V& v, int lane) {
  return v[lane];
}

// Steps t .. stop-1, two at a time (the second with swapped roles); a last
// single step is followed by a swap back. Sample i of the pass's output
// leaves the last real lane at step i + lag.
template <class V, int G, bool Masked>
[[gnu::always_inline]] inline void RunSteps(BiquadPass<V, G>& ps, int64_t& t, int64_t stop, const double* src,
                                            double* dst, int64_t count, int64_t lag, int lastLane,
                                            const V& countV) {
  V in;
  for (; t + 1 < stop; t += 2) {
    Splat(in, !Masked || t < count ? src[t] : 0.0);
    ps.template Step<false, Masked>(in, static_cast<double>(t), countV);
    if (!Masked || t >= lag) dst[t - lag] = LaneOf(ps.template Newest<false>(), lastLane);
    Splat(in, !Masked || t + 1 < count ? src[t + 1] : 0.0);
    ps.template Step<true, Masked>(in, static_cast<double>(t + 1), countV);
    if (!Masked || t + 1 >= lag) dst[t + 1 - lag] = LaneOf(ps.template Newest<true>(), lastLane);
  }
  if (t < stop) {
    Splat(in, !Masked || t < count ? src[t] : 0.0);
    ps.template Step<false, Masked>(in, static_cast<double>(t), countV);
    if (!Masked || t >= lag) dst[t - lag] = LaneOf(ps.template Newest<false>(), lastLane);
    ps.SwapRoles();
    ++t;
  }
}

// One pass of G registers over the sections s0 .. s0+real-1 (real >
// (G-1)*W; the rest of the last register is padding, zero taps that never
// feed a real lane). src may equal dst: step t reads src[t] before it writes
// dst[t - lag].
template <class V, int G>
[[gnu::always_inline]] inline void RunBiquadPass(BiquadStates& st, int32_t s0, int32_t real,
                                                 const double* src, double* dst, int32_t n) {
  constexpr int W = Lanes<V>::kWidth;
  BiquadPass<V, G> ps{};
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(g * W);
    Load(ps.b0[g], st.TapRow(BiquadStates::kB0) + col);
    Load(ps.b1[g], st.TapRow(BiquadStates::kB1) + col);
    Load(ps.b2[g], st.TapRow(BiquadStates::kB2) + col);
    Load(ps.a1[g], st.TapRow(BiquadStates::kA1) + col);
    Load(ps.a2[g], st.TapRow(BiquadStates::kA2) + col);
    Load(ps.p[g], st.DelayRow(BiquadStates::kP) + col);
    Load(ps.xa[g], st.DelayRow(BiquadStates::kX1) + col);
    Load(ps.held[g], st.DelayRow(BiquadStates::kY1) + col);
    ps.ya[g] = ps.held[g];
    for (int i = 0; i < W; ++i) ps.lag[g][i] = static_cast<double>(2 * (g * W + i));
  }
  const int64_t lag = 2 * static_cast<int64_t>(real - 1);
  const int lastLane = real - 1 - (G - 1) * W;
  const int64_t count = n;
  V countV;
  Splat(countV, static_cast<double>(n));
  int64_t t = 0;
  // Filling: the first lanes start (the whole block when it is shorter).
  RunSteps<V, G, true>(ps, t, std::min(lag, count), src, dst, count, lag, lastLane, countV);
  if (t < count) {  // every lane busy: y1 lives in ya
    for (int g = 0; g < G; ++g) ps.ya[g] = ps.held[g];
    RunSteps<V, G, false>(ps, t, count, src, dst, count, lag, lastLane, countV);
    for (int g = 0; g < G; ++g) ps.held[g] = ps.ya[g];
  }
  // Draining: the last lanes finish.
  RunSteps<V, G, true>(ps, t, count + lag, src, dst, count, lag, lastLane, countV);
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(g * W);
    Store(st.DelayRow(BiquadStates::kP) + col, ps.p[g]);
    Store(st.DelayRow(BiquadStates::kX1) + col, ps.xa[g]);
    Store(st.DelayRow(BiquadStates::kY1) + col, ps.held[g]);
  }
}

// A pass of as many registers as its sections need (1 .. kMaxGroups).
template <class V, int G, int kMaxGroups>
[[gnu::always_inline]] inline void RunBiquadPassOfGroups(int groups, BiquadStates& st, int32_t s0,
                                                         int32_t real, const double* src, double* dst,
                                                         int32_t n) {
  if constexpr (G < kMaxGroups) {
    if (groups > G) {
      RunBiquadPassOfGroups<V, G + 1, kMaxGroups>(groups, st, s0, real, src, dst, n);
      return;
    }
  }
  RunBiquadPass<V, G>(st, s0, real, src, dst, n);
}

// Passes of up to kMaxGroups registers over the whole cascade; the first
// reads `in`, the later ones work in place on `out`.
template <class V, int kMaxGroups>
[[gnu::always_inline]] inline void RunBiquadPasses(BiquadStates& st, const double* in, double* out,
                                                   int32_t n) {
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
    RunBiquadPassOfGroups<V, 1, kMaxGroups>(groups, st, s0, real, src, out, n);
    src = out;
    s0 += real;
  }
}

}  // namespace wavefront

#if defined(__x86_64__)
// The wavefront on 8-wide registers (BiquadKernelAvx512.cpp); only for a
// CPU with AVX-512F.
void RunBiquadPassesAvx512(BiquadStates& st, const double* in, double* out, int32_t n);
#endif
