#pragma once
// The second-order sections the audio path runs, as their poles and zeros:
// each root as its radius, its distance 1 - radius from the unit circle and
// its angle, found in quadruple precision from the rounded coefficients.
// In this form a section's gain on the unit circle is a product of terms
//   |1 - r e^(j theta) e^(-j w)|^2 = (1 - r)^2 + 4 r sin^2((w - theta) / 2)
// that never cancel, however close the root lies to the circle: the
// expanded polynomial 1 + a1 w + a2 w^2 loses every digit there for the
// poles of bands far below the rate. The response, the realised check and
// the rounding-noise figure all evaluate the sections this way.
#include <cstddef>
#include <vector>

#include "design/SecondOrderSections.h"

struct SectionRoot {
  long double radius = 0, gap = 1, angle = 0;  // gap = 1 - radius
  long double halfSin = 0, halfCos = 1;        // sin and cos of angle / 2
  long double gapSquared = 1, fourRadius = 0;  // the terms of its power
};

struct FactoredSection {
  long double gain = 1;  // the leading numerator coefficient
  std::vector<SectionRoot> zeros, poles;
};

std::vector<FactoredSection> FactorSections(const std::vector<Biquad>& biquads);

// sin and cos of w / 2, the point on the unit circle a gain is taken at.
struct HalfAngle {
  long double s, c;
  explicit HalfAngle(long double w);
};

// |1 - r e^(j theta) e^(-j w)|^2 for the root at the point h.
long double RootPower(const SectionRoot& root, const HalfAngle& h);
// |numerator|^2 and |denominator|^2 of a section at the point h.
long double NumeratorPower(const FactoredSection& section, const HalfAngle& h);
long double DenominatorPower(const FactoredSection& section, const HalfAngle& h);

// Level in dB of the cascade at angle w (radians per sample), summed in
// logarithms so that no product of many sections over- or underflows.
long double CascadeLevelDb(const std::vector<FactoredSection>& sections, long double w);
long double CascadeLevelDb(const std::vector<FactoredSection>& sections, const HalfAngle& h);

// The pole farthest out: its radius, its gap 1 - radius and its angle.
SectionRoot OutermostPole(const std::vector<FactoredSection>& sections);

// Angles from lo to hi (radians per sample, both included, sorted) that
// resolve every pole and zero of the cascade: `uniform` even steps, and
// around each root a ladder from a fraction of its distance from the circle
// out to the even step, so a resonance narrower than any even grid is
// sampled across its width.
std::vector<long double> FeatureGrid(const std::vector<FactoredSection>& sections, long double lo,
                                     long double hi, int uniform);

// Sorts `points` from index `sorted` on, merges them into the sorted ones
// before and drops the repeats: what sorting the whole and dropping its
// repeats gives.
void MergeSortedTail(std::vector<long double>& points, size_t sorted);

// The even steps of FeatureGrid(sections, lo, hi, uniform): the points
// EvenPoint(lo, hi, count, i) for 0 < i < count, count = EvenPointCount(lo,
// hi, uniform), are in the grid (with lo and hi) whatever the roots.
int EvenPointCount(long double lo, long double hi, int uniform);
long double EvenPoint(long double lo, long double hi, int count, int i);
