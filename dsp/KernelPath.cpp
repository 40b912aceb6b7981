/*
 * Maps each kernel path to a fixed name and, from the flags UsableVectorSupport returns, to
 * whether it can run.
 */
#include "dsp/KernelPath.h"

#include "dsp/VectorSupport.h"

bool KernelPathSupported(KernelPath path) {
  switch (path) {
    case KernelPath::Portable:
      return true;
#if defined(__x86_64__) || defined(__i386__)
    case KernelPath::Avx:
      return UsableVectorSupport().avx;
    case KernelPath::Avx2:
      return UsableVectorSupport().avx2;
    case KernelPath::Avx512:
      return UsableVectorSupport().avx512f;
#endif
    // Off x86 the vector cases are compiled out, so Avx, Avx2 and Avx512 end here.
    default:
      return false;
  }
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
