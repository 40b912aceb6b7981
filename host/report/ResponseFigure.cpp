/*
 * Lays out and draws the whole report on fixed boxes in a 1600 by 1200 space. DrawResponseFigure
 * paints the background, title and specification line, then either hands over to DrawNotDesigned
 * or tabulates the filter and fills the panels one after another. The filter is evaluated on three
 * separate grids: one over the full axis for the main curves, a dense one inside the tolerance
 * bands for the measured figures, and one for the pass-band detail. Panels are painted from back
 * to front, so the order of calls within each drawing function decides what covers what.
 */
#include "host/report/ResponseFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "protocol/FilterCodes.h"
#include "host/report/FilterTypeText.h"
#include "host/report/PlotCanvas.h"
#include "host/report/PoleZeroPlot.h"
#include "host/report/ResponseMeasures.h"
#include "host/report/ToleranceShading.h"

namespace {

using virelance::ResponseType;
using virelance::ToleranceBand;
using Kind = ToleranceBand::Kind;

// Shared by the main curve, its legend sample and the detail curve, so that they match.
constexpr Rgb kMagnitude{0.05, 0.30, 0.65};
constexpr Rgb kPhase{0.10, 0.50, 0.35};
constexpr Rgb kDelay{0.45, 0.20, 0.60};
constexpr Rgb kMuted{0.35, 0.35, 0.40};
constexpr size_t kGridPoints = 3000;

// Left column: magnitude, phase, group delay over one frequency axis.
constexpr Box kMagnitudeBox{95, 130, 985, 450};
// Same x and width as the magnitude box, so that the shared frequency ticks line up down the
// column.
constexpr Box kPhaseBox{95, 645, 985, 190};
constexpr Box kDelayBox{95, 900, 985, 190};
// Right column: poles and zeros, pass-band detail, measured figures.
constexpr Box kRootsBox{1170, 130, 390, 390};
constexpr Box kDetailBox{1170, 600, 390, 230};
// Where the "Measured" heading stands. Up to six lines follow at steps of 28, so the last one is
// at 905 + 6 * 28 = 1073, inside the figure's height.
constexpr double kFiguresTop = 905;

std::string Fixed(double v, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  // A value that rounds to zero is shown without a sign.
  const std::string t = text;
  // "-0.0000" holds nothing but the characters searched for, so its minus is cut and "0.0000" is
  // returned; "-0.0100" contains a 1 and is kept whole.
  return t.find_first_not_of("-0.") == std::string::npos ? t.substr(t[0] == '-' ? 1 : 0) : t;
}

// Six significant digits without trailing zeros: 44100 gives "44100 Hz", while 1234567 gives
// "1.23457e+06 Hz".
std::string Hz(double f) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6g Hz", f);
  return text;
}

// "pass 0 – 1000 Hz within 1 dB · stop 2000 – 24000 Hz at least 80 dB down".
// A specification without tolerance bands (one that fails the checks) is
// shown as typed.
std::string SpecificationLine(const virelance::Specification& spec, const std::vector<ToleranceBand>& bands) {
  std::string out = "fs " + Hz(spec.sampleRate);
  if (bands.empty()) {
    char typed[160];
    std::snprintf(typed, sizeof typed,
                  "   \u00b7   f1 %.6g, f2 %.6g, f3 %.6g, f4 %.6g Hz, Apass %.6g dB, Astop %.6g dB", spec.f1,
                  spec.f2, spec.f3, spec.f4, spec.apass, spec.astop);
    return out + typed;
  }
  for (const auto& b : bands) {
    out += "   \u00b7   ";
    char range[96];
    std::snprintf(range, sizeof range, "%.6g \u2013 %.6g Hz", b.low, b.high);
    out += (b.kind == Kind::Pass ? "pass " : "stop ") + std::string(range) +
           (b.kind == Kind::Pass ? ", ripple \u2264 " : ", \u2265 ");
    char level[32];
    // The limit is held as a gain, so its sign is turned for the reader: -80 prints as "80 dB",
    // followed by "down" for a stop band.
    std::snprintf(level, sizeof level, "%.6g dB", -b.limitDb);
    out += level;
    if (b.kind == Kind::Stop) out += " down";
  }
  return out;
}

void PanelTitle(PlotCanvas& canvas, const Box& box, const std::string& text) {
  canvas.Text(box.x, box.y - 10, text, 17, Align::Start, Align::End, true);
}

// A one-line key above the panel's right end, clear of every curve.
void Legend(PlotCanvas& canvas, const Box& box) {
  cairo_t* cr = canvas.Context();
  const std::string curve = "realised response", region = "outside the specification";
  const double y = box.y - 16;
  // The key is laid out from right to left, because the text widths are known only after
  // measuring. Here 36 is the 26-wide swatch, a gap of 8 and a margin of 2 at the right edge.
  double x = box.Right() - canvas.TextWidth(region, 15) - 36;
  cairo_set_source_rgba(cr, kForbidden.r, kForbidden.g, kForbidden.b, 0.3);
  cairo_rectangle(cr, x, y - 7, 26, 14);
  cairo_fill(cr);
  canvas.Text(x + 34, y, region, 15, Align::Start, Align::Centre);
  // Moves left by the curve's label and its own sample, plus spacing that leaves 30 units between
  // the end of this label and the swatch drawn before.
  x -= canvas.TextWidth(curve, 15) + 36 + 28;
  cairo_set_source_rgb(cr, kMagnitude.r, kMagnitude.g, kMagnitude.b);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + 26, y);
  cairo_stroke(cr);
  canvas.Text(x + 34, y, curve, 15, Align::Start, Align::Centre);
}

// Every band sampled densely on both a linear and a logarithmic spacing,
// edges included, so the measured extremes are those of the response and
// not of the plotting grid.
std::vector<double> BandGrid(const std::vector<ToleranceBand>& bands, double lowest) {
  constexpr int kPerBand = 4000;
  std::vector<double> grid;
  for (const auto& b : bands) {
    // The logarithmic spacing needs a start above zero. A band from 0 to 1000 Hz with `lowest` at
    // 10 starts it at 1 Hz, and the linear spacing covers the part below.
    const double low = std::max(b.low, lowest / 10.0);
    for (int i = 0; i <= kPerBand; ++i) {
      const double t = static_cast<double>(i) / kPerBand;
      grid.push_back(b.low + (b.high - b.low) * t);
      // Skipped when the band has no width or ends below the raised start, where the ratio would
      // not exceed 1 and the points would run backwards or stand still.
      if (b.high > low) grid.push_back(low * std::pow(b.high / low, t));
    }
  }
  // The two spacings interleave and bands may come in any order, so the points are put in
  // ascending order. Repeated frequencies stay, which does not change a minimum or maximum.
  std::sort(grid.begin(), grid.end());
  return grid;
}

struct MagnitudeRange {
  double low, high;
};

// From a little above the pass band down to about Astop + 40 dB.
MagnitudeRange MainRange(const virelance::Specification& spec, const ResponseTable& table) {
  // Starting at 0 keeps the 0 dB line on the panel even when the whole response lies below it.
  double highest = 0.0;
  for (double v : table.magnitudeDb)
    if (std::isfinite(v)) highest = std::max(highest, v);
  const double depth = std::clamp(spec.astop, 0.0, 400.0) + 40.0;
  // Both ends are rounded outwards to round numbers. An Astop of 80 gives a depth of 120 and a low
  // end of -120. The tiny addend pushes exact multiples to the next step: a peak of 0 gives 5 + 5
  // = 10 and a peak of 5 gives 15, so more than 5 dB stays free above the curve.
  return {-10.0 * std::ceil(depth / 10.0), 5.0 * std::ceil(highest / 5.0 + 1e-9) + 5.0};
}

void DrawMagnitude(PlotCanvas& canvas, const Panel& panel, const ResponseTable& table,
                   const std::vector<ToleranceBand>& bands, const std::vector<Tick>& xTicks) {
  canvas.Grid(panel, xTicks, LinearTicks(panel.y.low, panel.y.high, 10), true);
  // The shading goes over the grid but under the curve, so the response stays readable where it
  // enters a forbidden region.
  DrawTolerance(canvas, panel, bands);
  canvas.Curve(panel, table.frequency, table.magnitudeDb, kMagnitude, 2.0);
  canvas.Frame(panel);
  Legend(canvas, panel.box);
}

// The pass band(s) at a scale that shows the ripple against Apass: over the
// band and its transitions for a low-pass or band-pass (linear frequency),
// over the whole axis for a high-pass or band-stop (logarithmic).
Panel DetailPanel(const virelance::Specification& spec, const Axis& mainX) {
  Panel panel{kDetailBox, mainX, {}};
  // Each pair of edges is sorted, so the result does not depend on the order in which they were
  // typed.
  const double a = std::fmin(spec.f1, spec.f2), b = std::fmax(spec.f1, spec.f2);
  const double c = std::fmin(spec.f3, spec.f4), d = std::fmax(spec.f3, spec.f4);
  // The view runs 35 % into the transition: edges at 1000 and 2000 Hz end it at 1350 Hz.
  if (spec.type == ResponseType::LowPass) panel.x = {0.0, a + (b - a) * 0.35, false};
  // The same share on both sides: edges 900, 1000, 2000 and 2200 Hz show 965 to 2070 Hz.
  if (spec.type == ResponseType::BandPass) panel.x = {b - (b - a) * 0.35, c + (d - c) * 0.35, false};
  // Only the low end moves, and never below the main axis, so the scale stays as it is there:
  // edges at 1000 and 2000 Hz start the view at 1650 Hz.
  if (spec.type == ResponseType::HighPass) panel.x.low = std::max(mainX.low, b - (b - a) * 0.35);
  // The lower bound keeps the y axis from collapsing to zero height when Apass is 0.
  const double apass = std::clamp(spec.apass, 1e-3, 100.0);
  // An Apass of 1 dB shows -2 to 0.5 dB, which leaves the limit at -1 dB well inside the panel.
  panel.y = {-2.0 * apass, 0.5 * apass, false};
  return panel;
}

std::vector<double> DetailGrid(const virelance::Specification& spec, const Axis& x) {
  if (x.logarithmic) return ResponseGrid(spec, x.low, x.high, 1200);
  std::vector<double> grid;
  // The loop includes both ends, giving 1201 points, so the curve reaches both edges of the panel.
  for (size_t i = 0; i <= 1200; ++i)
    grid.push_back(x.low + (x.high - x.low) * static_cast<double>(i) / 1200.0);
  return grid;
}

void DrawDetail(PlotCanvas& canvas, const ResponseFigure& figure, const Panel& panel,
                const std::vector<ToleranceBand>& bands) {
  // The filter is evaluated anew over the panel's own range, because the main table spreads its
  // points over the whole axis and would leave few for a narrow pass band.
  const ResponseTable detail = TabulateResponse(figure.filter, DetailGrid(figure.spec, panel.x));
  const auto xTicks = panel.x.logarithmic ? LogFrequencyTicks(panel.x.low, panel.x.high, 1)
                                          : LinearTicks(panel.x.low, panel.x.high, 4);
  canvas.Grid(panel, xTicks, LinearTicks(panel.y.low, panel.y.high, 5), true);
  // Only pass bands are shaded here; the y range lies close around 0 dB, where the stop-band
  // limits have no use.
  std::vector<ToleranceBand> pass;
  for (const auto& b : bands)
    if (b.kind == Kind::Pass) pass.push_back(b);
  DrawTolerance(canvas, panel, pass);
  canvas.Curve(panel, detail.frequency, detail.magnitudeDb, kMagnitude, 2.0);
  canvas.Frame(panel);
}

void DrawPhase(PlotCanvas& canvas, const Panel& panel, const ResponseTable& table,
               const std::vector<Tick>& xTicks) {
  std::vector<Tick> yTicks;
  // Set by hand, since LinearTicks picks steps of 1, 2 or 5 times a power of ten and would never
  // land on quarter turns.
  for (int v = -180; v <= 180; v += 90) yTicks.push_back({double(v), std::to_string(v) + "\u00b0"});
  canvas.Grid(panel, xTicks, yTicks, true);
  // A wrap (a step of about 360 degrees) and the half turn at a zero on the
  // unit circle (180 degrees) are both steps of the phase, not slopes.
  canvas.Curve(panel, table.frequency, table.phaseDegrees, kPhase, 1.6, 170.0);
  canvas.Frame(panel);
}

// The delay range is set where the filter passes signal (within 20 dB of
// its pass band), where group delay matters; the spikes at the stop-band
// zeros run off the panel.
Axis DelayRange(const ResponseTable& table) {
  // Both start at 0, so the axis contains zero; negative group delay pulls the low end down.
  double low = 0.0, high = 0.0;
  for (size_t i = 0; i < table.frequency.size(); ++i)
    if (table.magnitudeDb[i] >= -20.0 && std::isfinite(table.groupDelay[i])) {
      low = std::min(low, table.groupDelay[i]);
      high = std::max(high, table.groupDelay[i]);
    }
  // At least 1, so the range has a height even when no sample qualifies or the delay is zero
  // throughout.
  const double top = std::max(1.0, high * 1.15);
  const double step = NiceStep(low, top, 4);
  // Rounding outwards to whole steps puts ticks on both ends: a largest delay of 18 gives a top of
  // 20.7, which a step of 5 raises to 25.
  return {std::floor(low / step) * step, std::ceil(top / step) * step, false};
}

void DrawDelay(PlotCanvas& canvas, const Panel& panel, const ResponseTable& table,
               const std::vector<Tick>& xTicks) {
  canvas.Grid(panel, xTicks, LinearTicks(panel.y.low, panel.y.high, 4), true);
  canvas.Curve(panel, table.frequency, table.groupDelay, kDelay, 1.6);
  canvas.Frame(panel);
}

void DrawFigures(PlotCanvas& canvas, const ResponseFigure& figure, const ResponseMeasures& m,
                 const virelance::PoleZeroSet& roots) {
  std::vector<std::string> lines;
  const auto& spec = figure.spec;
  // The measures are empty when no sample fell into a band of that kind, and then their line is
  // left out rather than shown with a made-up value.
  if (m.worstPassDb && m.bestPassDb)
    lines.push_back("Pass band: " + Fixed(*m.worstPassDb, 4) + " to " + Fixed(*m.bestPassDb, 4) +
                    " dB (limit " + Fixed(-spec.apass, 4) + " dB)");
  // The worst stop-band value is the highest gain there, so its negative is the least attenuation:
  // -81.5 reads "at least 81.50 dB down".
  if (m.worstStopDb)
    lines.push_back("Stop band: at least " + Fixed(-*m.worstStopDb, 2) + " dB down (limit " +
                    Fixed(spec.astop, 2) + " dB)");
  if (m.minPassDelay && m.maxPassDelay)
    lines.push_back("Pass-band group delay: " + Fixed(*m.minPassDelay, 1) + " to " +
                    Fixed(*m.maxPassDelay, 1) + " samples");
  lines.push_back("Largest pole radius: " + Fixed(m.largestPoleRadius, 6));
  lines.push_back(std::to_string(roots.poles.size()) + " poles, " + std::to_string(roots.zeros.size()) +
                  " zeros");
  lines.push_back(std::to_string(figure.filter.sections.size()) + " sections as designed, run as " +
                  std::to_string(figure.filter.secondOrderSections.size()) + " second-order sections");
  double y = kFiguresTop;
  canvas.Text(kDetailBox.x, y, "Measured", 17, Align::Start, Align::End, true);
  // The position advances before each line is drawn, so the first one stands 28 units below the
  // heading.
  for (const auto& line : lines) canvas.Text(kDetailBox.x, y += 28, line, 15);
}

// `labelledDecades` matters only on a logarithmic axis; a linear one aims at about 8 ticks.
std::vector<Tick> FrequencyTicks(const Axis& x, int labelledDecades) {
  return x.logarithmic ? LogFrequencyTicks(x.low, x.high, labelledDecades) : LinearTicks(x.low, x.high, 8);
}

// A specification that was not designed: the tolerance scheme as typed on
// the magnitude panel, so a reader sees where the edges cross or leave the
// range, and the reason, one clause per line, across it.
void DrawNotDesigned(PlotCanvas& canvas, const ResponseFigure& figure) {
  const FrequencySpan span = FigureSpan(figure);
  const Axis frequency{span.low, span.high, span.logarithmic};
  const auto bands = virelance::ToleranceBandsAsTyped(figure.spec);
  // An empty span or a logarithmic axis from zero cannot be mapped. NaN fails these comparisons
  // too, so the panel is dropped and only the text below is drawn.
  if (frequency.high > frequency.low && (!frequency.logarithmic || frequency.low > 0.0)) {
    // Finiteness is tested first because clamping would let NaN through. The substitute of 80 dB
    // gives an axis down to -120 dB.
    const double depth = std::isfinite(figure.spec.astop) ? std::clamp(figure.spec.astop, 0.0, 400.0) : 80.0;
    const Panel magnitude{kMagnitudeBox, frequency, {-10.0 * std::ceil((depth + 40.0) / 10.0), 10.0, false}};
    PanelTitle(canvas, kMagnitudeBox, "Tolerance scheme as typed (no filter designed)");
    canvas.Grid(magnitude, FrequencyTicks(frequency, 4), LinearTicks(magnitude.y.low, magnitude.y.high, 10),
                true);
    DrawTolerance(canvas, magnitude, bands);
    canvas.Frame(magnitude);
    canvas.VerticalText(kMagnitudeBox.x - 62, kMagnitudeBox.y + kMagnitudeBox.h / 2, "dB", 16);
    canvas.Text(kMagnitudeBox.x + kMagnitudeBox.w / 2, kMagnitudeBox.Bottom() + 48, "Frequency (Hz)", 16,
                Align::Centre);
  }
  std::vector<std::string> lines = {"Not designed: " + figure.status};
  std::string rest = figure.reason;
  // Each pass takes the text before the next separator and drops it with the separator: "a; b; c"
  // adds "a" and "b" and leaves "c" for the line after the loop. An empty reason adds nothing.
  for (size_t at; (at = rest.find("; ")) != std::string::npos; rest = rest.substr(at + 2))
    lines.push_back(rest.substr(0, at));
  if (!rest.empty()) lines.push_back(rest);
  double y = kMagnitudeBox.Bottom() + 130;
  for (size_t i = 0; i < lines.size(); ++i, y += 34)
    canvas.Text(kFigureWidth / 2, y, lines[i], i == 0 ? 26 : 18, Align::Centre, Align::Centre, i == 0,
                i == 0 ? Rgb{0.55, 0.1, 0.1} : kMuted);
}

}  // namespace

FrequencySpan FigureSpan(const ResponseFigure& figure) {
  if (figure.spanHigh > 0.0) return {figure.spanLow, figure.spanHigh, !figure.linearAxis};
  // A logarithmic axis has no zero, so it starts at the lowest shown frequency instead. At a
  // sample rate of 48000 Hz the linear axis runs from 0 to 24000 Hz.
  return {figure.linearAxis ? 0.0 : LowestShownFrequency(figure.spec), figure.spec.sampleRate / 2.0,
          !figure.linearAxis};
}

std::string FigureTitle(const ResponseFigure& figure) {
  const std::string kind = std::string(FamilyName(static_cast<int32_t>(figure.spec.family))) + " " +
                           FilterTypeText(figure.spec.type);
  // The order is left out of this title, as there is no designed filter for it to describe.
  if (figure.filter.status != virelance::Status::Ok) return kind + ", not designed (" + figure.status + ")";
  return kind + ", order " + std::to_string(figure.order) + " (" + figure.status + ")";
}

void DrawResponseFigure(cairo_t* cr, const ResponseFigure& figure) {
  PlotCanvas canvas(cr);
  // The background has to come first, since painting covers everything already drawn on the
  // surface.
  cairo_set_source_rgb(cr, 0.975, 0.975, 0.98);
  cairo_paint(cr);
  const auto bands = virelance::ToleranceBands(figure.spec);
  canvas.Text(kMagnitudeBox.x - 60, 46, FigureTitle(figure), 28, Align::Start, Align::End, true);
  canvas.Text(kMagnitudeBox.x - 60, 78, SpecificationLine(figure.spec, bands), 16, Align::Start, Align::End,
              false, kMuted);
  // Everything after this branch evaluates the filter, so a failed design has to leave here.
  if (figure.filter.status != virelance::Status::Ok) {
    DrawNotDesigned(canvas, figure);
    return;
  }

  const FrequencySpan span = FigureSpan(figure);
  const Axis frequency{span.low, span.high, span.logarithmic};
  const ResponseTable table = TabulateResponse(
      figure.filter, ResponseGrid(figure.spec, frequency.low, frequency.high, kGridPoints, span.logarithmic));
  const auto roots = virelance::PolesAndZeros(figure.filter);
  // Measured from a separate table on the band grid, so the printed figures do not change with the
  // chosen axis span or kGridPoints.
  const ResponseMeasures measures = MeasureResponse(
      TabulateResponse(figure.filter, BandGrid(bands, LowestShownFrequency(figure.spec))), bands, roots);
  // One tick list serves the three panels of the left column, which share the frequency axis.
  const auto xTicks = FrequencyTicks(frequency, 4);

  // Needs the tabulated response first, because a peak above 0 dB raises the top of the panel.
  const MagnitudeRange range = MainRange(figure.spec, table);
  const Panel magnitude{kMagnitudeBox, frequency, {range.low, range.high, false}};
  PanelTitle(canvas, kMagnitudeBox, "Magnitude");
  DrawMagnitude(canvas, magnitude, table, bands, xTicks);
  canvas.VerticalText(kMagnitudeBox.x - 62, kMagnitudeBox.y + kMagnitudeBox.h / 2, "dB", 16);

  PanelTitle(canvas, kPhaseBox, "Phase");
  DrawPhase(canvas, {kPhaseBox, frequency, {-180, 180, false}}, table, xTicks);
  canvas.VerticalText(kPhaseBox.x - 62, kPhaseBox.y + kPhaseBox.h / 2, "degrees", 16);

  PanelTitle(canvas, kDelayBox, "Group delay");
  DrawDelay(canvas, {kDelayBox, frequency, DelayRange(table)}, table, xTicks);
  canvas.VerticalText(kDelayBox.x - 62, kDelayBox.y + kDelayBox.h / 2, "samples", 16);
  canvas.Text(kDelayBox.x + kDelayBox.w / 2, kDelayBox.Bottom() + 48, "Frequency (Hz)", 16, Align::Centre);

  PanelTitle(canvas, kRootsBox, "Poles (\u00d7) and zeros (\u25cb), z-plane");
  DrawPoleZeroPlot(canvas, kRootsBox, roots);

  const Panel detail = DetailPanel(figure.spec, frequency);
  PanelTitle(canvas, kDetailBox, "Pass band detail (dB)");
  DrawDetail(canvas, figure, detail, bands);
  DrawFigures(canvas, figure, measures, roots);
}
