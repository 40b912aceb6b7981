#pragma once
#include <vector>

#include "design/SecondOrderSections.h"
#include "design/SectionFactors.h"
#include "design/SectionSet.h"

// True when the section denominator a0 + a1 z^-1 + ... + a4 z^-4 has every
// pole strictly inside the unit circle (Schur-Cohn step-down on the
// coefficients divided by a0). a0 = 0 and non-finite coefficients fail.
bool IsSectionStable(const double a[5]);

// True when the cascade can be run: lastSection + 1 sections of five finite
// numerator and denominator coefficients each, every section stable.
bool IsCascadeServiceable(const SectionSet& sections);

// True when every pole of the second-order sections lies strictly inside
// the unit circle (1 + a1 + a2 > 0, 1 - a1 + a2 > 0, a2 < 1, as exact sums)
// and more than kUnitCircleMargin inside it, by roots found without
// cancellation (SectionFactors.h). A low-pass or high-pass whose
// scaling edge sits at fs/2 or 0 Hz (a high-pass passing from fs/2, a
// Chebyshev II low-pass stopping from fs/2) pre-warps that edge to infinity
// or zero: every pole lands on z = -1 or z = 1, on the unit circle, and only
// rounding moves it about 1e-16 inside. Such a section rings for some 1e15
// samples; as it runs, the cascade mutes its pass band or passes its stop
// band. Poles of very narrow designs far below the rate (a band of a few Hz
// at 384 kHz) stay about 1e-8 inside, decades clear of the margin.
constexpr long double kUnitCircleMargin = 1e-12L;
bool ArePolesClearOfUnitCircle(const std::vector<Biquad>& biquads);
// The same with the sections' roots already found (FactorSections(biquads)).
bool ArePolesClearOfUnitCircle(const std::vector<Biquad>& biquads, const std::vector<FactoredSection>& roots);
