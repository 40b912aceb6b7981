#pragma once
// Which vector instruction sets the processor and the operating system let
// this process use, asked of the processor once, when first needed.
//
// Not __builtin_cpu_supports: that links a copy of libgcc's detector into
// every shared object that asks, and each copy questions the processor in a
// constructor of its own at every start-up, about fifteen cpuid
// instructions a copy, each one a trap to the hypervisor on a virtual
// machine (tens of microseconds of every run of a short program).
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

struct VectorSupport {
  bool avx = false;
  bool avx2 = false;
  bool avx512f = false;
};

inline VectorSupport DetectVectorSupport() {
  VectorSupport support;
#if defined(__x86_64__) || defined(__i386__)
  // Three questions: the highest leaf, then leaves 1 and 7.
  const unsigned highest = __get_cpuid_max(0, nullptr);
  if (highest < 1) return support;
  unsigned a = 0, b = 0, c = 0, d = 0;
  __cpuid(1, a, b, c, d);
  if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return support;
  // The registers the operating system saves: SSE and AVX state (bits 1,
  // 2), and for AVX-512 the mask and upper ZMM state too (bits 5 to 7).
  uint32_t low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  const uint64_t saved = (static_cast<uint64_t>(high) << 32) | low;
  if ((saved & 0x6) != 0x6) return support;
  support.avx = true;
  if (highest < 7) return support;
  __cpuid_count(7, 0, a, b, c, d);
  support.avx2 = (b & bit_AVX2) != 0;
  support.avx512f = (b & bit_AVX512F) != 0 && (saved & 0xe6) == 0xe6;
#endif
  return support;
}

// The answer for this process, found on the first call.
inline const VectorSupport& UsableVectorSupport() {
  static const VectorSupport support = DetectVectorSupport();
  return support;
}
