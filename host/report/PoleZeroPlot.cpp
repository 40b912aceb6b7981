/*
 * Draws a filter's roots in the complex plane: DrawPoleZeroPlot sizes a view centred on the origin
 * from the finite roots, then DrawRoots paints the axes, the unit circle and the markers into it.
 * When CrowdedPoles returns a region, DrawRoots runs again on a small panel laid over the lower
 * left corner. Roots pass through Clusters first, so repeated ones share a marker, and each
 * panel's frame is drawn after its markers.
 */
#include "host/report/PoleZeroPlot.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "host/report/MagnifiedView.h"

namespace {

using Complex = std::complex<double>;

constexpr Rgb kPole{0.05, 0.30, 0.65};
constexpr Rgb kZero{0.80, 0.22, 0.12};
constexpr Rgb kCircle{0.45, 0.45, 0.50};

struct Cluster {
  Complex at;
  int count;
};

// Each root joins the first cluster whose founding root is nearer than kSameRoot, otherwise it
// founds a new one. The position stays that of the founding root and is not averaged, so the order
// of `roots` can decide the grouping.
std::vector<Cluster> Clusters(const std::vector<Complex>& roots) {
  std::vector<Cluster> out;
  for (const auto& r : roots) {
    auto same = std::find_if(out.begin(), out.end(),
                             [&](const Cluster& c) { return std::abs(c.at - r) < kSameRoot; });
    if (same != out.end())
      ++same->count;
    else
      out.push_back({r, 1});
  }
  return out;
}

void Marker(cairo_t* cr, double x, double y, bool pole) {
  // In device units, so markers keep their size in the magnified view.
  constexpr double r = 5.5;
  if (pole) {
    cairo_set_source_rgb(cr, kPole.r, kPole.g, kPole.b);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, x - r, y - r);
    cairo_line_to(cr, x + r, y + r);
    cairo_move_to(cr, x - r, y + r);
    cairo_line_to(cr, x + r, y - r);
  } else {
    cairo_set_source_rgb(cr, kZero.r, kZero.g, kZero.b);
    cairo_set_line_width(cr, 1.8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
  }
  cairo_stroke(cr);
}

// The unit circle, the axes and the markers of `roots` inside `panel`.
void DrawRoots(PlotCanvas& canvas, const Panel& panel, const virelance::PoleZeroSet& roots, bool counts) {
  cairo_t* cr = canvas.Context();
  cairo_save(cr);
  cairo_rectangle(cr, panel.box.x, panel.box.y, panel.box.w, panel.box.h);
  cairo_clip(cr);
  canvas.Line(panel, panel.x.low, 0, panel.x.high, 0, kCircle, 1.0);
  canvas.Line(panel, 0, panel.y.low, 0, panel.y.high, kCircle, 1.0);
  cairo_set_source_rgb(cr, kCircle.r, kCircle.g, kCircle.b);
  cairo_set_line_width(cr, 1.4);
  const double dash[] = {5.0, 3.0};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_new_sub_path(cr);
  // The radius is one unit measured along x, so the circle fits the y axis only when the box is
  // square and both axes span the same length.
  cairo_arc(cr, panel.X(0), panel.Y(0), panel.X(1) - panel.X(0), 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  // Solid lines again, or the markers below would be stroked dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  // Zeros first, so that a pole's cross lies on top of a zero at the same place.
  for (const bool pole : {false, true})
    for (const auto& c : Clusters(pole ? roots.poles : roots.zeros)) {
      // The modulus is infinite or NaN as soon as one part is, so one test covers both.
      if (!std::isfinite(std::abs(c.at))) continue;
      const double x = panel.X(c.at.real()), y = panel.Y(c.at.imag());
      Marker(cr, x, y, pole);
      if (counts && c.count > 1)
        canvas.Text(x + 8, y - 6, std::to_string(c.count), 13, Align::Start, Align::End, true,
                    pole ? kPole : kZero);
    }
  cairo_restore(cr);
}

}  // namespace

void DrawPoleZeroPlot(PlotCanvas& canvas, const Box& box, const virelance::PoleZeroSet& roots) {
  double reach = 1.15;
  for (const auto* list : {&roots.poles, &roots.zeros})
    for (const auto& r : *list)
      if (std::isfinite(std::abs(r))) reach = std::max(reach, std::abs(r) * 1.08);
  // A root at radius 2 gives a reach of 2.16; one at 12 would give 12.96, is held to 10 and falls
  // outside the clip.
  reach = std::min(reach, 10.0);
  const Panel panel{box, {-reach, reach}, {-reach, reach}};
  const auto ticks = LinearTicks(-reach, reach, 4);
  canvas.Grid(panel, ticks, ticks, true);
  DrawRoots(canvas, panel, roots, true);
  canvas.Frame(panel);

  const auto zoom = CrowdedPoles(roots);
  if (!zoom) return;
  const double side = box.w * 0.44;
  const Box inset{box.x + 10, box.Bottom() - side - 10, side, side};
  const Panel magnified{inset,
                        {zoom->centre.real() - zoom->half, zoom->centre.real() + zoom->half},
                        {zoom->centre.imag() - zoom->half, zoom->centre.imag() + zoom->half}};
  // Where the magnified square lies, at least a few units wide, inside the
  // panel's axes.
  cairo_t* cr = canvas.Context();
  // Half the side of the square. With a box 390 wide and a reach of 1.15, a half of 0.02 is about
  // 3.4 units, so 6 is used.
  const double mark = std::max(6.0, panel.X(zoom->half) - panel.X(0));
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, panel.X(zoom->centre.real()) - mark, panel.Y(zoom->centre.imag()) - mark, 2 * mark,
                  2 * mark);
  cairo_stroke(cr);
  cairo_restore(cr);
  canvas.Grid(magnified, {}, {}, false);
  DrawRoots(canvas, magnified, roots, false);
  canvas.Frame(magnified);
  char label[64];
  std::snprintf(label, sizeof label, "\u00d7%.3g around %.4g%+.3gj", reach / zoom->half, zoom->centre.real(),
                zoom->centre.imag());
  canvas.Text(inset.x + 5, inset.y + 5, label, 12, Align::Start, Align::Start, false, {0.3, 0.3, 0.35});
}
