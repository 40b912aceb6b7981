#pragma once
// What the wavefront cascade kernels share (private to dsp/ and the
// fourth-order baseline of the benchmarks): the compiler vectors, the lane
// shift, the spread of the sections over passes and the choice of the
// per-path entry.
//
// Lane j of a SIMD register holds section s0 + j, which at time step t
// filters sample t - kSkew*j, so every lane takes its predecessor's output
// of kSkew steps before as its input and no section waits for a whole block
// of its predecessor. G registers run side by side to hide the latency of the
// recursion. Every lane performs the operations of the plain recursion in
// the same order, without multiply-add contraction, so the output and the
// state are bit for bit those of the plain recursion run section after
// section.
//
// The templates carry no target of their own: they are inlined into the
// per-path entry functions, whose target attribute decides the instructions
// (xmm, ymm or zmm registers).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "dsp/KernelPath.h"

namespace wavefront {

// Compiler vectors: element-wise + - * of these are the plain IEEE operations
// of each lane, so a lane computes exactly what the scalar recursion does.
typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));
typedef double V8 __attribute__((vector_size(64)));

template <class V>
struct Lanes;
template <>
struct Lanes<V2> {
  static constexpr int kWidth = 2;
};
template <>
struct Lanes<V4> {
  static constexpr int kWidth = 4;
};
template <>
struct Lanes<V8> {
  static constexpr int kWidth = 8;
};

// Every lane set to x, by a shuffle of lane 0 (which the compiler emits as
// one broadcast; an initialiser list becomes lane-by-lane inserts).
template <class V>
[[gnu::always_inline]] inline void Splat(V& v, double x) {
  V one{};
  one[0] = x;
  if constexpr (Lanes<V>::kWidth == 2) {
    v = __builtin_shufflevector(one, one, 0, 0);
  } else if constexpr (Lanes<V>::kWidth == 4) {
    v = __builtin_shufflevector(one, one, 0, 0, 0, 0);
  } else {
    v = __builtin_shufflevector(one, one, 0, 0, 0, 0, 0, 0, 0, 0);
  }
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
// lane the output of the lane below it from an earlier step.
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

// The sections of the next pass, `left` of them still to run in `passes`
// passes of at most `passLanes` lanes: whole registers of `width` lanes, as
// even as the register width allows, so no pass runs a single,
// latency-bound register while another could have taken its sections.
inline int32_t PassLanes(int32_t left, int32_t passes, int32_t passLanes, int32_t width) {
  const int32_t share = (left + passes - 1) / passes;
  return std::min(left, std::min(passLanes, (share + width - 1) / width * width));
}

// The per-path entry functions of one kind of section states (null for a
// path the build has no code for).
template <class States>
struct PathEntries {
  using Entry = void (*)(States&, const double*, double*, int32_t);
  Entry portable, avx, avx2, avx512;
};

// The entry of `path`, or Portable's where the CPU cannot run the path or
// the build has no code for it.
template <class States>
inline typename PathEntries<States>::Entry EntryOn(KernelPath path, const PathEntries<States>& entries) {
  typename PathEntries<States>::Entry entry = nullptr;
  switch (path) {
    case KernelPath::Avx:
      entry = entries.avx;
      break;
    case KernelPath::Avx2:
      entry = entries.avx2;
      break;
    case KernelPath::Avx512:
      entry = entries.avx512;
      break;
    default:
      break;
  }
  return entry != nullptr && KernelPathSupported(path) ? entry : entries.portable;
}

}  // namespace wavefront
