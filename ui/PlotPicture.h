#pragma once
// What the plot window draws, apart from the window that shows it: the
// picture's layout and its two layers. The background (grey panel, frame,
// grid lines and label texts) depends only on the frequency axis and the
// level lines, so it can be drawn once and reused while they stay; the curve
// is drawn over it for every response.
#include <array>
#include <vector>

#include "platform/Gdi.h"
#include "response/PlotScale.h"
#include "ui/PlotLabels.h"

// Where things sit on the surface. Plot coordinates (x, y) start at the plot
// area's top-left corner with y upwards (pixel x + 30, 20 - y); label
// coordinates (u, v) start at the same corner with v downwards (pixel
// u + 30, 20 + v).
namespace PlotLayout {
constexpr int kLeftMargin = 30;   // columns left of the plot area (the level labels' room)
constexpr int kTopMargin = 20;    // rows above it (the frequency labels' room)
constexpr int kRightMargin = 20;  // columns right of it; none below it
constexpr int PlotWidth(int clientWidth) { return clientWidth - kLeftMargin - kRightMargin; }
constexpr int PlotHeight(int clientHeight) { return clientHeight - kTopMargin; }
constexpr float kFrequencyLabelRow = -13;      // v of the kHz labels and of "kHz"
constexpr float kUnitLabelRow = -15;           // v of "dB"
constexpr float kLevelLabelColumn = -18;       // u of the level labels and of "dB"
constexpr float kFrequencyUnitFromRight = 40;  // "kHz" is centred this far left of the client's right edge
constexpr int kFrequencyTicks = 10;            // ticks 1..10 at W div 11 apart
}  // namespace PlotLayout

// The sizes a picture is drawn for: the client area and the plot area in it.
struct PlotGeometry {
  int clientWidth = 0;
  int clientHeight = 0;
  int plotWidth = 0;
  int plotHeight = 0;
};

// Everything the background is drawn from besides the geometry: the end of
// the frequency axis and the nine level lines. Equal keys (bit for bit) give
// equal backgrounds.
struct PlotBackgroundKey {
  double nyquist = 0;
  std::array<LevelLine, 9> levels{};
};
PlotBackgroundKey BackgroundKeyOf(double nyquist, const PlotScale& scale);
bool SameBackground(const PlotBackgroundKey& a, const PlotBackgroundKey& b);

// Clears the whole surface to the panel's grey and draws the grid lines and
// label outlines, then the frame.
void DrawPlotBackground(HDC surface, const PlotGeometry& geometry, const PlotBackgroundKey& key);
// Draws the curve through the points (plot coordinates) over what the
// surface holds.
void DrawPlotCurve(HDC surface, const std::vector<PlotPoint>& points);
