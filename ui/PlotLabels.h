#pragma once
// The texts and positions of the plot's axis labels, kept apart from the
// drawing so that they can be checked without reading glyphs off pixels.
#include <array>
#include <string>

#include "response/PlotScale.h"

// "%1.1f" of the value: one digit after the point, no leading blanks.
std::wstring PlotLabelText(double value);

// The ten frequency labels in kHz, tick i (1..10) at i * nyquist / 11 Hz.
std::array<std::wstring, 10> FrequencyLabels(double nyquist);

// One level line of the dB axis: its value and its position in plot
// coordinates (the y a curve point of that value has), in single precision.
struct LevelLine {
  double value;
  float position;
  bool drawable;  // false when the position is not a finite, representable number
};
// The nine level lines, dbMin at j = 0 up to dbMax at j = 8.
std::array<LevelLine, 9> LevelLines(const PlotScale& scale);
