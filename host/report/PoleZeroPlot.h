#pragma once
// The z-plane panel of the response report: unit circle, poles as crosses,
// zeros as rings, a count beside a root that occurs more than once.
#include <virelance/Design.h>

#include "host/report/PlotCanvas.h"

// `box` should be square; the view spans the unit circle and every root.
void DrawPoleZeroPlot(PlotCanvas& canvas, const Box& box, const virelance::PoleZeroSet& roots);
