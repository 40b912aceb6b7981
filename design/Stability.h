#pragma once
#include <vector>

#include "design/SecondOrderSections.h"
#include "design/SectionSet.h"

// True when the section denominator a0 + a1 z^-1 + ... + a4 z^-4 has every
// pole strictly inside the unit circle (Schur-Cohn step-down on the
// coefficients divided by a0). a0 = 0 and non-finite coefficients fail.
bool IsSectionStable(const double a[5]);

// True when the cascade can be run: lastSection + 1 sections of five finite
// numerator and denominator coefficients each, every section stable.
bool IsCascadeServiceable(const SectionSet& sections);

// True when the centre parameter alpha of the low-pass-to-band mapping is
// clear of +-1. A band whose pass band starts at 0 Hz (alpha = 1) or ends at
// fs/2 (alpha = -1, reached only up to rounding) folds the mapping onto
// z = 1 or z = -1: every prototype pole becomes a double pole on the unit
// circle. After rounding the pair splits by about 1e-8 to either side, so
// the pole test alone would accept such a design now and then. The margin is
// well above the rounding of alpha for pass edges from 0.01 Hz up, and well
// below 1 - |alpha| of any band whose pass edges stay 0.001 Hz or more
// inside (0, fs/2); bands closer than that are judged by the pole test.
bool IsBandCentreUsable(double alpha);

// True when every pole of the second-order sections lies more than
// kUnitCircleMargin inside the unit circle. A low-pass or high-pass whose
// scaling edge sits at fs/2 or 0 Hz (a high-pass passing from fs/2, a
// Chebyshev II low-pass stopping from fs/2) pre-warps that edge to infinity
// or zero: every pole lands on z = -1 or z = 1, on the unit circle, and only
// rounding moves it about 1e-16 inside. Such a section rings for some 1e15
// samples; as it runs, the cascade mutes its pass band or passes its stop
// band. Poles of very narrow designs far below the rate (a band of a few Hz
// at 384 kHz) stay about 1e-8 inside, decades clear of the margin.
constexpr long double kUnitCircleMargin = 1e-12L;
bool ArePolesClearOfUnitCircle(const std::vector<Biquad>& biquads);
