/*
 * Draws the report's plots with cairo: data values are mapped through a panel's axes to canvas
 * coordinates, then stroked or filled on the context cr_. The tick functions choose the positions
 * and labels that Grid draws. Grid first paints the panel white, so it must run before the curves,
 * regions and lines of that panel. Methods that clip or rotate restore the context afterwards;
 * elsewhere colour, font and line width stay changed, so the drawing methods set their own before
 * use.
 */
#include "host/report/PlotCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr const char* kFace = "Liberation Sans";
constexpr Rgb kGrid{0.86, 0.87, 0.89};
constexpr Rgb kMinorGrid{0.93, 0.935, 0.945};
constexpr Rgb kFrame{0.25, 0.25, 0.28};
constexpr double kLabelSize = 15.0;

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// A number without trailing zeros: 0.5, 20, -180.
std::string Plain(double v) {
  // Adding up tick steps can miss zero by a rounding error, which would print as something like
  // 1e-17; this also turns -0 into 0.
  if (std::fabs(v) < 1e-12) v = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

}  // namespace

// t is 0 at `low` and 1 at `high` and is not clamped, so values off the axis map outside from..to.
// A logarithmic axis needs positive values: from 10 to 1000, 100 gives t = 0.5. `low` and `high`
// must differ.
double Axis::Map(double value, double from, double to) const {
  const double t = logarithmic ? std::log(value / low) / std::log(high / low) : (value - low) / (high - low);
  return from + t * (to - from);
}

// Rounds the raw spacing to 1, 2, 5 or 10 times a power of ten, so `target` is met only roughly.
// For -60 to 0 with target 5, raw is 12, power 10 and fraction 1.2; the step is 10, which makes
// seven ticks.
double NiceStep(double low, double high, int target) {
  const double raw = (high - low) / std::max(1, target);
  // The negated test catches NaN as well as an empty or reversed range, before log10 needs a
  // positive number.
  if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  return power * (fraction < 1.5 ? 1.0 : fraction < 3.5 ? 2.0 : fraction < 7.5 ? 5.0 : 10.0);
}

std::vector<Tick> LinearTicks(double low, double high, int target, const std::string& unit) {
  const double step = NiceStep(low, high, target);
  std::vector<Tick> ticks;
  // Starts at the first multiple of the step not below `low`: 3 to 20 with step 5 gives 5, 10, 15,
  // 20. The slack of 1e-9 step keeps end ticks that rounding pushed just outside.
  for (double v = std::ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step)
    ticks.push_back({v, Plain(v) + unit});
  return ticks;
}

std::string FrequencyLabel(double hz) {
  if (std::fabs(hz) >= 1000.0) return Plain(hz / 1000.0) + "k";
  return Plain(hz);
}

std::vector<Tick> LogFrequencyTicks(double low, double high, int labelledDecades) {
  std::vector<Tick> ticks;
  // The logarithm is the span in decades: 50 Hz to 5 kHz is 2, so with a limit of 3 the twos and
  // fives get labels too. Ticks with an empty label become Grid's lighter lines.
  const bool labelTwoFive = std::log10(high / low) <= labelledDecades;
  // Begins at the power of ten at or below `low`, which must be positive. For 20 that is 10, whose
  // first multiple is skipped below.
  for (double decade = std::pow(10.0, std::floor(std::log10(low))); decade <= high; decade *= 10.0)
    for (int m = 1; m <= 9; ++m) {
      const double v = decade * m;
      if (v < low * (1 - 1e-9) || v > high * (1 + 1e-9)) continue;
      const bool labelled = m == 1 || (labelTwoFive && (m == 2 || m == 5));
      ticks.push_back({v, labelled ? FrequencyLabel(v) : ""});
    }
  return ticks;
}

void PlotCanvas::Font(double size, bool bold) {
  cairo_select_font_face(cr_, kFace, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
}

// Measures the advance, as Text does when it aligns, so the width matches the space Text takes.
// The chosen font stays selected.
double PlotCanvas::TextWidth(const std::string& text, double size, bool bold) {
  Font(size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, text.c_str(), &e);
  return e.x_advance;
}

void PlotCanvas::Text(double x, double y, const std::string& text, double size, Align h, Align v, bool bold,
                      Rgb colour) {
  Font(size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, text.c_str(), &e);
  cairo_font_extents_t f;
  cairo_font_extents(cr_, &f);
  const double dx = h == Align::Start ? 0.0 : h == Align::Centre ? -e.x_advance / 2 : -e.x_advance;
  // Vertical placement by the font's cap height, so labels of different
  // text line up: Start hangs below y, Centre straddles it, End sits on it.
  const double cap = size * 0.72;
  // y grows downwards and text stands on its baseline: at size 15 the cap height is 10.8, so Start
  // puts the baseline 10.8 below y and Centre 5.4 below.
  const double dy = v == Align::Start ? cap : v == Align::Centre ? cap / 2 : 0.0;
  SetColour(cr_, colour);
  cairo_move_to(cr_, x + dx, y + dy);
  cairo_show_text(cr_, text.c_str());
  // cairo_show_text leaves a current point behind the text; clearing it keeps later drawing from
  // continuing there.
  cairo_new_path(cr_);
}

void PlotCanvas::VerticalText(double x, double y, const std::string& text, double size) {
  // The origin moves to (x, y) before the turn, so the text pivots about its own centre and reads
  // upwards.
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_rotate(cr_, -std::numbers::pi / 2);
  Text(0, 0, text, size, Align::Centre, Align::Centre);
  cairo_restore(cr_);
}

// cairo_clip narrows the clip already in force, so callers save the context first and restore it
// afterwards; otherwise later labels outside the panel would be cut off.
void PlotCanvas::Clip(const Panel& panel) {
  cairo_rectangle(cr_, panel.box.x, panel.box.y, panel.box.w, panel.box.h);
  cairo_clip(cr_);
}

void PlotCanvas::Grid(const Panel& panel, const std::vector<Tick>& xTicks, const std::vector<Tick>& yTicks,
                      bool xLabels) {
  const Box& b = panel.box;
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
  cairo_fill(cr_);
  cairo_set_line_width(cr_, 1.0);
  for (const auto& t : xTicks) {
    // At scale 1, a line one unit wide centred on a half coordinate fills one pixel column instead
    // of blurring over two.
    const double x = std::round(panel.X(t.value)) + 0.5;
    SetColour(cr_, t.label.empty() ? kMinorGrid : kGrid);
    cairo_move_to(cr_, x, b.y);
    cairo_line_to(cr_, x, b.Bottom());
    cairo_stroke(cr_);
    if (xLabels && !t.label.empty())
      Text(x, b.Bottom() + 8, t.label, kLabelSize, Align::Centre, Align::Start);
  }
  for (const auto& t : yTicks) {
    const double y = std::round(panel.Y(t.value)) + 0.5;
    SetColour(cr_, kGrid);
    cairo_move_to(cr_, b.x, y);
    cairo_line_to(cr_, b.Right(), y);
    cairo_stroke(cr_);
    if (!t.label.empty()) Text(b.x - 8, y, t.label, kLabelSize, Align::End, Align::Centre);
  }
}

void PlotCanvas::Frame(const Panel& panel) {
  const Box& b = panel.box;
  SetColour(cr_, kFrame);
  cairo_set_line_width(cr_, 1.2);
  cairo_rectangle(cr_, std::round(b.x) + 0.5, std::round(b.y) + 0.5, std::round(b.w), std::round(b.h));
  cairo_stroke(cr_);
}

void PlotCanvas::Curve(const Panel& panel, const std::vector<double>& x, const std::vector<double>& y,
                       Rgb colour, double width, double breakJump) {
  cairo_save(cr_);
  Clip(panel);
  SetColour(cr_, colour);
  cairo_set_line_width(cr_, width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  // Values far outside the panel are pulled to just beyond its edge, so a
  // -300 dB notch is drawn as a steep line to the bottom, not to infinity.
  const double below = panel.box.Bottom() + 4 * width, above = panel.box.y - 4 * width;
  bool drawing = false;
  for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
    // A step above `breakJump` starts a new piece: with 180, a phase going from 179 to -179 jumps
    // by 358 and is not joined. Zero or less turns this off.
    const bool jump = breakJump > 0 && i > 0 && std::fabs(y[i] - y[i - 1]) > breakJump;
    // Minus infinity, the decibel level of a zero response, still counts as a point; NaN and plus
    // infinity leave a gap.
    if (!std::isfinite(y[i]) && !(std::isinf(y[i]) && y[i] < 0)) {
      drawing = false;
      continue;
    }
    // `above` is the smaller coordinate, as std::clamp needs for its lower bound.
    const double py = std::isinf(y[i]) ? below : std::clamp(panel.Y(y[i]), above, below);
    const double px = panel.X(x[i]);
    if (drawing && !jump)
      cairo_line_to(cr_, px, py);
    else
      cairo_move_to(cr_, px, py);
    drawing = true;
  }
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void PlotCanvas::Region(const Panel& panel, double x0, double x1, double y0, double y1, Rgb colour,
                        double alpha) {
  cairo_save(cr_);
  Clip(panel);
  const double left = panel.X(x0), right = panel.X(x1);
  // The larger value lies higher on the canvas, so y0 and y1 may come in either order.
  const double top = panel.Y(std::max(y0, y1)), bottom = panel.Y(std::min(y0, y1));
  SetColour(cr_, colour, alpha);
  cairo_rectangle(cr_, left, top, right - left, bottom - top);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void PlotCanvas::Line(const Panel& panel, double x0, double y0, double x1, double y1, Rgb colour,
                      double width, bool dashed) {
  cairo_save(cr_);
  Clip(panel);
  SetColour(cr_, colour);
  cairo_set_line_width(cr_, width);
  if (dashed) {
    const double dash[] = {6.0, 4.0};
    // The dash pattern, 6 on and 4 off, belongs to the saved state, so the restore below keeps it
    // from later strokes.
    cairo_set_dash(cr_, dash, 2, 0);
  }
  // The ends may lie outside the panel; the clip cuts the line at its edge without changing the
  // slope.
  cairo_move_to(cr_, panel.X(x0), panel.Y(y0));
  cairo_line_to(cr_, panel.X(x1), panel.Y(y1));
  cairo_stroke(cr_);
  cairo_restore(cr_);
}
