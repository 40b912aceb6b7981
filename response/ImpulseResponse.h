#pragma once
#include <vector>

#include "response/ResponseBuffers.h"

// Impulse-response approximation from the sampled response: packs
// complexResponse into packedSpectrum (length L = 2B - 2; the imaginary parts
// of the DC and half-rate bins are dropped), then takes the inverse real
// transform of length P = 2^floor(log2 L) into the first P values of
// irApprox; the rest of irApprox is left as it is. Does nothing for a
// binCount below 2, for buffers that are not made, or for an irApprox
// shorter than P. Not for the audio thread (the transform may plan).
void ComputeImpulseResponse(ResponseBuffers& buffers, std::vector<double>& irApprox);
