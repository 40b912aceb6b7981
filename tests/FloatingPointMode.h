#pragma once
// The calling thread's floating-point control word, as tests compare it
// before and after a call: MXCSR on x86 (mode and sticky flags), FPCR on
// 64-bit ARM, and elsewhere the rounding mode, which every processor has.
#include <cfenv>
#include <cstdint>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

// True where ScopedDenormalsOff can switch subnormal numbers off.
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
constexpr bool kFlushModeAvailable = true;
#else
constexpr bool kFlushModeAvailable = false;
#endif

inline uint64_t FloatingPointMode() {
#if defined(__x86_64__) || defined(__i386__)
  return _mm_getcsr();
#elif defined(__aarch64__)
  uint64_t fpcr = 0;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  return fpcr;
#else
  return static_cast<uint64_t>(std::fegetround());
#endif
}
