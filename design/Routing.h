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

// The same for a design of the order asked for (askedOrder >= 1; 0 is the
// smallest order, as above): order N of the family's own definition, as
// scipy.signal's butter, cheby1, cheby2 and ellip(N, ...) make it.
// Butterworth has its -3 dB points at the pass edges, Chebyshev I its
// ripple apass up to the pass edges, Chebyshev II its attenuation astop from
// the stop edges, elliptic both levels exactly with the pass edges where
// typed and the stop edges where that order puts them. Such a design is
// not held to the typed edges; every other check holds.
bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family,
                      int32_t askedOrder);
