#pragma once

// Instruction-set paths of the wavefront kernels. Portable uses 2-wide
// vectors (SSE2 on x86-64, the compiler's generic vectors elsewhere); Avx and
// Avx2 4-wide, Avx512 8-wide registers, compiled through target attributes
// (the build uses no -march) and usable only where the CPU reports them. All
// give the same bits.
enum class KernelPath { Portable, Avx, Avx2, Avx512 };

// Whether this CPU (and its operating system) can run the path.
bool KernelPathSupported(KernelPath path);
const char* KernelPathName(KernelPath path);
