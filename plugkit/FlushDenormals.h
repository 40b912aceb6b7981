#pragma once
// Subnormal numbers flushed to zero (and read as zero) for the scope of the
// plugin's run(), so the crossfade and bypass mixing of a decaying tail never
// fall onto the processor's slow path; the host's mode is restored after.
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

class FlushDenormals {
 public:
#if defined(__x86_64__) || defined(__i386__)
  FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }  // FTZ | DAZ
  ~FlushDenormals() { _mm_setcsr(saved_); }
#else
  FlushDenormals() = default;
  ~FlushDenormals() = default;
#endif
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
#if defined(__x86_64__) || defined(__i386__)
  unsigned int saved_;
#endif
};
