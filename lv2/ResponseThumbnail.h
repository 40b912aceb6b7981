#pragma once
// A small picture of a filter's realised magnitude response, for places
// with a few dozen pixels to spare (a host's mixer strip, a preset list): the
// response of the second-order sections the audio path runs, on a
// logarithmic frequency axis from 20 Hz (fs / 4000 at rates above 80 kHz)
// to fs / 2, 0 dB at the top, kThumbnailFloorDb at the bottom, with faint lines
// every 20 dB. Plain Cairo on an image surface, no window, so it may run on
// any thread but the audio thread (it allocates).
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "virelance/Design.h"

constexpr double kThumbnailFloorDb = -100.0;

// The frequency of each of `width` columns, in Hz, lowest first.
std::vector<double> ThumbnailFrequencies(double sampleRate, int32_t width);

// The response of `filter` in dB at each column (kThumbnailFloorDb where it
// is lower, or where there is no filter).
std::vector<double> ThumbnailColumnsDb(const virelance::Filter& filter, int32_t width);

// Draws the columns' curve over the whole of `surface` (an image surface of
// format CAIRO_FORMAT_ARGB32).
void PaintThumbnail(cairo_surface_t* surface, const std::vector<double>& columnsDb);
