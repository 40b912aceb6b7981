#pragma once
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
