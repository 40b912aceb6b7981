#pragma once
// LV2 audio ports carry 32-bit floats, the module works on doubles.
//
// In: every float is exactly a double. A sample that is not finite would
// poison the recursion's delay lines for good, so it enters as 0.
//
// Out: round to nearest (the plain conversion, as a sound-file library
// writes doubles into a float file), so the plugin gives the same bits as a
// host that filters in doubles and stores floats. Two exceptions keep the
// output clean: a value below the smallest normal float (a subnormal, or one
// of the last values of a decaying tail) becomes 0, and so does a value that
// is not finite or lies beyond the float range, which only a broken filter
// could give.
#include <cstdint>

void FloatsToDoubles(const float* in, double* out, uint32_t count);
void DoublesToFloats(const double* in, float* out, uint32_t count);
