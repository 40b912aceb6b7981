#include "dsp/KernelPath.h"

bool KernelPathSupported(KernelPath path) {
  switch (path) {
    case KernelPath::Portable:
      return true;
#if defined(__x86_64__) || defined(__i386__)
    case KernelPath::Avx:
      return __builtin_cpu_supports("avx");
    case KernelPath::Avx2:
      return __builtin_cpu_supports("avx2");
    case KernelPath::Avx512:
      return __builtin_cpu_supports("avx512f");
#endif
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
