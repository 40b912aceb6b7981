#pragma once
// Quadruple precision where the compiler has it (extended elsewhere), for
// the few steps whose answers double rounding would get wrong: roots of
// sections whose poles lie a hair inside the unit circle, and the step-down
// that judges their stability.
#if defined(__SIZEOF_FLOAT128__)
using Quad = __float128;
#else
using Quad = long double;
#endif

// std::abs has no overload for __float128.
inline Quad QuadAbs(Quad x) { return x < 0 ? -x : x; }
