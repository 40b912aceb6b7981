#pragma once
// The running state of a designed cascade, what Process advances: its
// second-order sections (RealiseSecondOrderSections) as a table of
// BiquadStates, every delay line zeroed. The design writes only the
// coefficients; this table is made from them on the window thread and
// reaches the audio side as a published copy.
#include "design/Cascade.h"
#include "dsp/BiquadStates.h"

// The table of the cascade's second-order sections; none while the cascade
// is not allocated. Allocates: never called on the audio path.
BiquadStates SectionStatesOf(const Cascade& cascade);
