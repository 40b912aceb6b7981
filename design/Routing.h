#pragma once
#include <cstdint>

#include "design/Cascade.h"
#include "design/FilterSpec.h"

// Runs the design routine for (responseType, family) with the edges of the
// specification sorted into pass and stop edges, and writes the designed
// order into spec.order. Returns false, touching nothing, when no routine
// exists for the pair (family outside 12..15 or response type outside 1..4).
// A design whose coefficients are not finite or that has a pole on or
// outside the unit circle is released and reported as DesignFailure, as is
// an order that gives no section or is above the supported maximum, a
// design with a pole that only rounding keeps off the unit circle
// (Stability.h), and a design whose rounding noise as it runs would exceed
// the higher of the stop-band level and -100 dB relative to the pass band
// (RoundingNoise.h) or whose sections rounded to double miss the typed edges
// (RealisedEdges.h).
bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family);
