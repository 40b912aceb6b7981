#pragma once
#include <cstdint>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

// Runs a scope with subnormal numbers flushed: results that would be
// subnormal become zero (flush-to-zero) and subnormal operands are read as
// zero (denormals-are-zero), so a decaying filter tail never falls onto the
// processor's slow path. The caller's floating-point mode is restored on
// leaving the scope. On processors without such a mode this does nothing.
class ScopedDenormalsOff {
 public:
#if defined(__x86_64__) || defined(__i386__)
  static constexpr uint32_t kFlushBits = 0x8040;  // MXCSR FTZ (bit 15) | DAZ (bit 6)
  ScopedDenormalsOff() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kFlushBits); }
  ~ScopedDenormalsOff() { _mm_setcsr(saved_); }
#elif defined(__aarch64__)
  static constexpr uint64_t kFlushBits = uint64_t{1} << 24;  // FPCR.FZ
  ScopedDenormalsOff() {
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(saved_));
    const uint64_t flushed = saved_ | kFlushBits;
    __asm__ __volatile__("msr fpcr, %0" : : "r"(flushed));
  }
  ~ScopedDenormalsOff() { __asm__ __volatile__("msr fpcr, %0" : : "r"(saved_)); }
#else
  ScopedDenormalsOff() = default;
  ~ScopedDenormalsOff() = default;
#endif
  ScopedDenormalsOff(const ScopedDenormalsOff&) = delete;
  ScopedDenormalsOff& operator=(const ScopedDenormalsOff&) = delete;

 private:
#if defined(__x86_64__) || defined(__i386__)
  uint32_t saved_;
#elif defined(__aarch64__)
  uint64_t saved_;
#endif
};
