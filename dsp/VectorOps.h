#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

// Elementary vector operations of the audio path. Each does nothing when a
// pointer it needs is null or the length is below 1, and none allocates.

// Copies n doubles; source and destination may overlap.
inline void CopyDoubles(const double* src, double* dst, int32_t n) {
  if (src == nullptr || dst == nullptr || n < 1 || src == dst) return;
  std::memmove(dst, src, static_cast<size_t>(n) * sizeof(double));
}

// Copies the shorter of the two lengths, so a copy never runs past either
// array. Returns the number of doubles copied.
inline int64_t CopyShorter(const double* src, int64_t srcCount, double* dst, int64_t dstCount) {
  const int64_t n = std::min(srcCount, dstCount);
  if (src == nullptr || dst == nullptr || n < 1) return 0;
  std::copy_n(src, n, dst);
  return n;
}
