#pragma once
// Whether the second-order sections, as rounded to double, do what was
// typed over every band: each pass region, from its edge to 0 Hz or fs/2
// (or to the other pass edge), stays within [-(apass + 0.01), +0.01] dB, and
// each stop region over its whole extent at or below -(astop - 0.01) dB.
// The design formulas meet the scheme exactly; only sections that double
// precision cannot hold leave it, for instance an elliptic transition of
// 5.5e-12 Hz, narrower than a double resolves at 1000 Hz, whose pass edge
// comes out 31 dB down, or a band-stop whose upper pass edge lies a hair
// below fs/2. The response is evaluated from the poles and zeros of the
// rounded coefficients (SectionFactors.h) on a grid that follows every
// resonance, and each extreme found is refined between its neighbours.
#include <cstdint>
#include <optional>
#include <vector>

#include "design/DesignArguments.h"
#include "design/SecondOrderSections.h"
#include "design/SectionFactors.h"

// Tolerances of the levels, in dB: the pass band's floor and its ceiling
// above 0 dB, and the stop band's.
constexpr double kPassEdgeToleranceDb = 0.01;
constexpr double kStopEdgeToleranceDb = 0.01;

// Where the sections leave the scheme, by the largest margin.
struct RealisedMiss {
  bool passRegion = true;
  double lowHz = 0, highHz = 0;  // the region
  double atHz = 0;               // where the level is worst
  double levelDb = 0;            // the level there
  double limitDb = 0;            // the floor, ceiling or stop level it breaks
};

// How the extremes of each region are found. Screened (what a design uses)
// leaves out the refinement of an extreme whose samples and the intervals
// it would be refined over are shown, by bounds computed in double, to keep
// to its limit: the refinement could only find levels that keep to it too,
// so the answer is the same, miss or none, figure for figure. Refined
// refines every one, for the tests that check so.
enum class ExtremeSearch { Screened, Refined };

std::optional<RealisedMiss> FindRealisedMiss(const std::vector<Biquad>& biquads, int32_t responseType,
                                             const DesignEdges& edges, const DesignLevels& levels,
                                             ExtremeSearch search = ExtremeSearch::Screened);
// The same with the sections' roots already found (FactorSections(biquads)).
std::optional<RealisedMiss> FindRealisedMiss(const std::vector<FactoredSection>& roots, int32_t responseType,
                                             const DesignEdges& edges, const DesignLevels& levels,
                                             ExtremeSearch search = ExtremeSearch::Screened);

bool MeetsTypedEdges(const std::vector<Biquad>& biquads, int32_t responseType, const DesignEdges& edges,
                     const DesignLevels& levels);
