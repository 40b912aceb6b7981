#pragma once
#include <cstdint>
#include <vector>

// Magnitude in dB of an impulse response h_0..h_{L-1} on the plot's grid:
// the response is zero-padded to N points (the smallest power of two above
// plotWidth when L < plotWidth, else the smallest power of two not below L),
// transformed forward and turned into d_m = 20 log10(|X_m| / N + 1e-18) for
// m = 0..N/2-1 (magnitude, times 1/N, plus 1e-18, natural log, times
// 20/ln 10). The floor keeps every finite value at or above -360 dB.
// Returns nothing for an empty response with no plot width, or for a grid
// too large to index. Not for the audio thread (the transform may plan).
std::vector<double> MagnitudeFromImpulse(const double* h, int32_t L, int32_t plotWidth);

// One point of the curve: x is the plot column (0 at the left edge), y is 0
// at the top edge and negative downwards (-plotHeight at the bottom edge).
struct PlotPoint {
  int32_t x, y;
};

// The plot's scale and the curve it draws; replaced as a whole by every
// ScaleMagnitude.
struct PlotScale {
  double dbMin = 0, dbMax = 0, yScale = 0, yOffset = 0, columnRatio = 0;
  std::vector<PlotPoint> points;
};

// Scales M dB values into plot points: the range dbMin..dbMax (widened to
// 12 dB when flat) fills 90% of plotHeight, the values are rescaled in place
// to e_m = max(d_m yScale, yOffset - plotHeight) (a NaN goes to the bottom
// edge), y = trunc(e - yOffset) saturated to 32 bits, and the curve keeps at
// most one point per column: M <= W gives M points at columns i * (W div M);
// M > W gives W points, where with r = M div W column i takes e_{r i} when i
// is a multiple of r and else the mid-range of e_{(i-1)r}..e_{(i-1)r+r-1},
// and the last column takes e_{W r - 1}. M <= 0 or plotWidth <= 0 (or no
// values) leaves an empty curve.
void ScaleMagnitude(PlotScale& scale, int32_t M, double* dbValues, int32_t plotWidth, int32_t plotHeight);
