#pragma once
// The second-order sections the audio path runs for a designed cascade.
//
// The SectionSet describes the design (the coefficient file, the response
// and the plot read it); its fourth-order band sections are direct-form
// quartics that double precision cannot hold for bands low relative to the
// rate. What runs is the same cascade as second-order sections: each
// fourth-order section is factored at design time, in extended precision,
// from the design's own quantities (the band centre parameter and the analog
// prototype factor), never from the rounded quartic; its zeros are paired
// with the nearer poles and the biquads rounded to double. First- and
// second-order sections (low-pass and high-pass sections, the band designs'
// real-pole section 0, gain sections) run with exactly their stored
// coefficients.
#include <vector>

struct Cascade;

// One second-order section, normalised:
//   (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
struct Biquad {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The biquads of the cascade in the order they run: section 0's, then two
// per fourth-order section (in section order), one per section of order two
// or less. Empty when the cascade is not allocated. A fourth-order section
// that carries no record of its design (written by hand) is factored from
// its coefficients by extended-precision root finding.
std::vector<Biquad> RealiseSecondOrderSections(const Cascade& cascade);
