#pragma once
#include <cstdint>

#include "design/Cascade.h"
#include "design/FilterSpec.h"

// The routine alone, without any judgement of what it designed: the cascade
// as the formulas give it (DesignFailure only for an order that gives no
// section or is above the maximum). For tools that study refused designs.
bool RunRoutineUnchecked(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family,
                         int32_t askedOrder = 0);

// Runs the design routine for (responseType, family) with the edges of the
// specification sorted into pass and stop edges, and writes the designed
// order into spec.order. Returns false, touching nothing, when no routine
// exists for the pair (family outside 12..15 or response type outside 1..4).
//
// Every check judges the second-order sections the audio path runs. The
// cascade is released and DesignFailure thrown, with the refusal that says
// why, for an order that gives no section or is above the supported maximum,
// coefficients that are not finite, a band mapping folded onto z = +-1, a
// pole on, outside or within a hair of the unit circle (Stability.h),
// rounding noise above the higher of the stop-band level and -100 dB
// relative to the pass band (RoundingNoise.h), and sections that, rounded
// to double, leave the typed tolerance scheme (RealisedEdges.h).
//
// A specification whose edges leave nothing to filter (order 0) throws
// InvalidSpecification and leaves the cascade and spec.order as they were.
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
