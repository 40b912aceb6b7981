/*
 * Marks, band by band, where a magnitude curve may not go, after clipping each band to the panel's
 * frequency range.
 */
#include "host/report/ToleranceShading.h"

#include <algorithm>

void DrawTolerance(PlotCanvas& canvas, const Panel& panel,
                   const std::vector<virelance::ToleranceBand>& bands) {
  using Kind = virelance::ToleranceBand::Kind;
  // The open-ended regions run 1000 dB past the panel's range, so their far ends lie outside the
  // visible levels.
  const double top = panel.y.high + 1000, bottom = panel.y.low - 1000;
  for (const auto& b : bands) {
    const double low = std::max(b.low, panel.x.low), high = std::min(b.high, panel.x.high);
    // A band of 0 to 500 Hz on a panel starting at 1000 Hz clips to low 1000, high 500 and is
    // skipped.
    if (!(high > low)) continue;
    if (b.kind == Kind::Pass) {
      // With a limit of -1 dB, only the corridor from -1 to 0 dB stays unshaded.
      canvas.Region(panel, low, high, bottom, b.limitDb, kForbidden, kForbiddenAlpha);
      canvas.Region(panel, low, high, 0.0, top, kForbidden, kForbiddenAlpha);
      canvas.Line(panel, low, b.limitDb, high, b.limitDb, kForbidden, 1.4);
      canvas.Line(panel, low, 0.0, high, 0.0, kForbidden, 1.4);
      canvas.Line(panel, high, b.limitDb, high, bottom, kForbidden, 1.0, true);
      canvas.Line(panel, low, b.limitDb, low, bottom, kForbidden, 1.0, true);
    } else {
      canvas.Region(panel, low, high, b.limitDb, top, kForbidden, kForbiddenAlpha);
      canvas.Line(panel, low, b.limitDb, high, b.limitDb, kForbidden, 1.4);
      canvas.Line(panel, low, b.limitDb, low, top, kForbidden, 1.0, true);
      canvas.Line(panel, high, b.limitDb, high, top, kForbidden, 1.0, true);
    }
  }
}
