#pragma once
// How a specification's tolerance scheme is drawn over a magnitude panel:
// the regions the response must stay out of, shaded, with their limits.
// Shared by the response report and the plugin UI's response view.
#include <virelance/Design.h>

#include <vector>

#include "host/report/PlotCanvas.h"

constexpr Rgb kForbidden{0.85, 0.25, 0.20};
constexpr double kForbiddenAlpha = 0.10;

// Below -Apass and above 0 dB over a pass band, above -Astop over a stop
// band, each with its limit lines and dashed edges.
void DrawTolerance(PlotCanvas& canvas, const Panel& panel,
                   const std::vector<virelance::ToleranceBand>& bands);
