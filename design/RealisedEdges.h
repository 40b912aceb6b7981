#pragma once
// Whether the second-order sections, as rounded to double, still do what was
// typed at the typed edges: at most apass down at every pass edge and at
// least astop down at every stop edge (with the tolerances below, far above
// rounding). The design formulas meet the edges exactly; only sections that
// double precision cannot hold miss them, for instance an elliptic
// transition of 5.5e-12 Hz, narrower than a double resolves at 1000 Hz, whose
// pass edge comes out 31 dB down. The response is evaluated in extended
// precision from the rounded coefficients.
#include <cstdint>
#include <vector>

#include "design/DesignArguments.h"
#include "design/SecondOrderSections.h"

// Tolerances of the edge levels, in dB.
constexpr double kPassEdgeToleranceDb = 0.01;
constexpr double kStopEdgeToleranceDb = 0.1;

bool MeetsTypedEdges(const std::vector<Biquad>& biquads, int32_t responseType, const DesignEdges& edges,
                     const DesignLevels& levels);
