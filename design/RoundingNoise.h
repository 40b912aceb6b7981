#pragma once
// Whether double precision can run a cascade: an estimate of the rounding
// noise the second-order sections make as they run, against the quietest
// level the specification asks for.
//
// Every rounding in section k (an error spread evenly within half a unit in
// the last place, of variance u^2/3 times the value's square, u = 2^-53)
// enters the section's recursion, goes round its feedback and through every
// later section. For a full-scale white input the values in section k have
// the mean power P_k of the gain of sections 0..k, and an error reaches the
// output with the mean power gain E_k of (1 / A_k) * H_(k+1..end). With the
// nine roundings of each section's step taken as independent, the output
// noise has the power
//   noise^2 = u^2 / 3 * 9 * sum_k P_k * E_k,
// the means taken over the response grid from 0 to fs/2; it is reported
// relative to the pass band's peak gain. The estimate follows what the
// cascades measure to a few dB: a 104th-order Butterworth low-pass about
// -176 dB, a 366th-order one +169 dB (its internal gains, products of many
// resonant sections, turn rounding noise into a signal far above full
// scale, whatever the order of the sections).
//
// The rule: a design is put into service only when its noise stays at or
// below the stop-band level asked for (astop dB below the pass band) or
// -100 dB relative to the pass band, whichever is higher. Otherwise it fails
// like an unstable design ("Error!!").
#include <vector>

#include "design/SecondOrderSections.h"
#include "design/SectionFactors.h"

// Estimated rounding noise at the output relative to the pass band's peak
// gain (a ratio of amplitudes); 0 for no sections.
double EstimatedRoundingNoise(const std::vector<Biquad>& biquads);

// The level the noise may reach, relative to the pass band: the higher of
// 10^(-astop/20) and 10^(-100/20).
double AllowedRoundingNoise(double astop);

// True when the estimated noise of the cascade is within the allowed level.
bool IsQuietEnough(const std::vector<Biquad>& biquads, double astop);

// True when a bound shows, without the grid, that EstimatedRoundingNoise
// of the sections (whose poles are clear of the unit circle) is at or
// below `allowed`; false says nothing. Every mean over the grid is at most
// the largest value on it, and that at most the product of the sections'
// peak gains (numerator at its largest, (1 + r)^2 per zero, over
// denominator at its least); the pass band's peak is at least the level at
// an even step of the grid next to a pole. Ordinary designs are some 100 dB
// inside their limit, far more than the bound gives away.
bool IsSurelyQuietEnough(const std::vector<Biquad>& biquads, const std::vector<FactoredSection>& sections,
                         double allowed);
