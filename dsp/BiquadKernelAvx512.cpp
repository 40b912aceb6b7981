// The second-order wavefront (BiquadWavefront.h) on 8-wide registers, written
// with AVX-512 intrinsics: the lane shift is one valignq, the input one
// broadcast load, and the masked steps hold a lane with one masked move per
// state value, chosen by integer lane masks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "dsp/BiquadWavefront.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

#define VL_AVX512 __attribute__((target("avx512f"), always_inline)) inline

// [prev[7], y[0], ..., y[6]]. (The unmasked intrinsic passes an undefined
// vector as its merge source, which the compiler reports as uninitialised;
// the masked one with every lane set merges nothing.)
VL_AVX512 __m512d ShiftIn8(__m512d prev, __m512d y) {
  const __m512i yi = _mm512_castpd_si512(y), previ = _mm512_castpd_si512(prev);
  return _mm512_castsi512_pd(_mm512_mask_alignr_epi64(yi, static_cast<__mmask8>(0xff), yi, previ, 7));
}

// The state of one pass of G registers, as BiquadPass of BiquadWavefront.h:
// p, x1 and y1 per lane, the outputs of the last two steps (ya, yb) that
// feed the next lanes, and the lanes' masks of the current masked step.
template <int G>
struct Pass8 {
  __m512d b0[G], b1[G], b2[G], a1[G], a2[G];
  __m512d p[G], xa[G], xb[G], ya[G], yb[G], held[G];
  __mmask8 active[G];

  template <bool B, bool Masked>
  VL_AVX512 void Step(__m512d in) {
    __m512d(&x1)[G] = B ? xb : xa;
    __m512d(&xNew)[G] = B ? xa : xb;
    __m512d(&y1)[G] = B ? yb : ya;
    __m512d(&y2)[G] = B ? ya : yb;
    __m512d x[G];
    x[0] = ShiftIn8(in, y2[0]);
#pragma GCC unroll 8
    for (int g = 1; g < G; ++g) x[g] = ShiftIn8(y2[g - 1], y2[g]);
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
      const __m512d last = Masked ? held[g] : y1[g];
      const __m512d y =
          _mm512_sub_pd(_mm512_add_pd(p[g], _mm512_mul_pd(b0[g], x[g])), _mm512_mul_pd(a1[g], last));
      const __m512d next = _mm512_sub_pd(
          _mm512_add_pd(_mm512_mul_pd(b1[g], x[g]), _mm512_mul_pd(b2[g], x1[g])), _mm512_mul_pd(a2[g], last));
      if constexpr (Masked) {
        p[g] = _mm512_mask_mov_pd(p[g], active[g], next);
        xNew[g] = _mm512_mask_mov_pd(x1[g], active[g], x[g]);
        held[g] = _mm512_mask_mov_pd(held[g], active[g], y);
      } else {
        p[g] = next;
        xNew[g] = x[g];
      }
      y2[g] = y;
    }
  }

  // Lane i of register g (pass lane 8g + i) filters sample t - 2(8g + i):
  // active for t - n < 2(8g + i) <= t.
  VL_AVX512 void Masks(int64_t t, int64_t n) {
    const int64_t lo = t < n ? 0 : (t - n) / 2 + 1, hi = t / 2;
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
      const int64_t from = std::clamp<int64_t>(lo - 8 * g, 0, 8),
                    to = std::clamp<int64_t>(hi - 8 * g + 1, 0, 8);
      active[g] = static_cast<__mmask8>(((1u << to) - 1u) & ~((1u << from) - 1u));
    }
  }

  template <bool B>
  VL_AVX512 __m512d Newest() const {
    return B ? ya[G - 1] : yb[G - 1];
  }

  VL_AVX512 void SwapRoles() {
    for (int g = 0; g < G; ++g) {
      std::swap(xa[g], xb[g]);
      std::swap(ya[g], yb[g]);
    }
  }
};

template <int G, bool Masked>
VL_AVX512 void Steps8(Pass8<G>& ps, int64_t& t, int64_t stop, const double* src, double* dst, int64_t n,
                      int64_t lag, int lastLane) {
  alignas(64) double lanes[8];
  const auto input = [&](int64_t at) __attribute__((target("avx512f"), always_inline)) {
    return !Masked || at < n ? _mm512_set1_pd(src[at]) : _mm512_setzero_pd();
  };
  for (; t + 1 < stop; t += 2) {
    if constexpr (Masked) ps.Masks(t, n);
    ps.template Step<false, Masked>(input(t));
    _mm512_store_pd(lanes, ps.template Newest<false>());
    if (!Masked || t >= lag) dst[t - lag] = lanes[lastLane];
    if constexpr (Masked) ps.Masks(t + 1, n);
    ps.template Step<true, Masked>(input(t + 1));
    _mm512_store_pd(lanes, ps.template Newest<true>());
    if (!Masked || t + 1 >= lag) dst[t + 1 - lag] = lanes[lastLane];
  }
  if (t < stop) {
    if constexpr (Masked) ps.Masks(t, n);
    ps.template Step<false, Masked>(input(t));
    _mm512_store_pd(lanes, ps.template Newest<false>());
    if (!Masked || t >= lag) dst[t - lag] = lanes[lastLane];
    ps.SwapRoles();
    ++t;
  }
}

template <int G>
VL_AVX512 void RunPass8(BiquadStates& st, int32_t s0, int32_t real, const double* src, double* dst,
                        int32_t n) {
  Pass8<G> ps;
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(8 * g);
    ps.b0[g] = _mm512_loadu_pd(st.TapRow(BiquadStates::kB0) + col);
    ps.b1[g] = _mm512_loadu_pd(st.TapRow(BiquadStates::kB1) + col);
    ps.b2[g] = _mm512_loadu_pd(st.TapRow(BiquadStates::kB2) + col);
    ps.a1[g] = _mm512_loadu_pd(st.TapRow(BiquadStates::kA1) + col);
    ps.a2[g] = _mm512_loadu_pd(st.TapRow(BiquadStates::kA2) + col);
    ps.p[g] = _mm512_loadu_pd(st.DelayRow(BiquadStates::kP) + col);
    ps.xa[g] = _mm512_loadu_pd(st.DelayRow(BiquadStates::kX1) + col);
    ps.held[g] = _mm512_loadu_pd(st.DelayRow(BiquadStates::kY1) + col);
    ps.xb[g] = _mm512_setzero_pd();
    ps.ya[g] = ps.held[g];
    ps.yb[g] = _mm512_setzero_pd();
    ps.active[g] = 0;
  }
  const int64_t lag = 2 * static_cast<int64_t>(real - 1);
  const int lastLane = real - 1 - (G - 1) * 8;
  const int64_t count = n;
  int64_t t = 0;
  Steps8<G, true>(ps, t, std::min(lag, count), src, dst, count, lag, lastLane);
  if (t < count) {
    for (int g = 0; g < G; ++g) ps.ya[g] = ps.held[g];
    Steps8<G, false>(ps, t, count, src, dst, count, lag, lastLane);
    for (int g = 0; g < G; ++g) ps.held[g] = ps.ya[g];
  }
  Steps8<G, true>(ps, t, count + lag, src, dst, count, lag, lastLane);
  for (int g = 0; g < G; ++g) {
    const auto col = static_cast<size_t>(s0) + static_cast<size_t>(8 * g);
    _mm512_storeu_pd(st.DelayRow(BiquadStates::kP) + col, ps.p[g]);
    _mm512_storeu_pd(st.DelayRow(BiquadStates::kX1) + col, ps.xa[g]);
    _mm512_storeu_pd(st.DelayRow(BiquadStates::kY1) + col, ps.held[g]);
  }
}

template <int G, int kMaxGroups>
VL_AVX512 void RunPass8OfGroups(int groups, BiquadStates& st, int32_t s0, int32_t real, const double* src,
                                double* dst, int32_t n) {
  if constexpr (G < kMaxGroups) {
    if (groups > G) {
      RunPass8OfGroups<G + 1, kMaxGroups>(groups, st, s0, real, src, dst, n);
      return;
    }
  }
  RunPass8<G>(st, s0, real, src, dst, n);
}

}  // namespace

// Up to four registers per pass (measured: 53 sections in two passes of four
// and three registers run about 4% faster than in three passes of at most
// three, 25 to 32 sections about 7%; more would not fit the register file),
// the sections spread evenly over the passes as RunBiquadPasses does.
__attribute__((target("avx512f"))) void RunBiquadPassesAvx512(BiquadStates& st, const double* in, double* out,
                                                              int32_t n) {
  constexpr int kMaxGroups = 4;
  constexpr int32_t kPassLanes = kMaxGroups * 8;
  const int32_t total = st.Count();
  const int32_t passes = (total + kPassLanes - 1) / kPassLanes;
  const double* src = in;
  int32_t s0 = 0;
  for (int32_t pass = 0; pass < passes; ++pass) {
    const int32_t left = total - s0;
    if (left <= 0) break;
    const int32_t real = wavefront::PassLanes(left, passes - pass, kPassLanes, 8);
    RunPass8OfGroups<1, kMaxGroups>((real + 7) / 8, st, s0, real, src, out, n);
    src = out;
    s0 += real;
  }
}

#endif
