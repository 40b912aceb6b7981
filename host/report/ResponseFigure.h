#pragma once
// The response report: one figure with the magnitude on a logarithmic
// frequency axis against the specification's tolerance regions, phase and
// group delay below it, the poles and zeros, a pass-band detail and the
// figures a reader checks (worst pass-band loss, least stop-band
// attenuation, largest pole radius).
#include <cairo.h>
#include <virelance/Design.h>

#include <string>

#include "host/report/ResponseTable.h"

constexpr double kFigureWidth = 1600;
constexpr double kFigureHeight = 1200;

struct ResponseFigure {
  virelance::Specification spec;
  virelance::Filter filter;
  std::string status;  // the module's status text ("ok", "Invalid Parameters !!", "Error!!")
  std::string reason;  // why a refused specification was not designed
  int order = 0;       // the order the module shows
  // The frequency axis: from spanLow to spanHigh Hz when spanHigh > 0, else
  // from LowestShownFrequency to fs/2; linear or logarithmic.
  double spanLow = 0.0, spanHigh = 0.0;
  bool linearAxis = false;
};

// The figure's frequency axis (low, high, logarithmic) as the fields say.
struct FrequencySpan {
  double low, high;
  bool logarithmic;
};
FrequencySpan FigureSpan(const ResponseFigure& figure);

// "Elliptic band-pass, order 8 (ok)".
std::string FigureTitle(const ResponseFigure& figure);

// Draws the report into `cr`, whose user space is kFigureWidth by
// kFigureHeight units.
void DrawResponseFigure(cairo_t* cr, const ResponseFigure& figure);
