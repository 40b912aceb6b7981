/*
 * Draws a filter's response plot into a Cairo context and turns pointer drags on its handles into
 * new port values. Changes to the ports, the rate or the reported controls go through Redesign,
 * which keeps two designs: typed_ behind the title, status and reason, running_ behind the curve.
 * Draw composes a kept layer, the spectra blended straight into pixels, a second kept layer, then
 * handles and meters. BeginDrag, DragTo and EndDrag work on a preview that Shown() returns in
 * place of ports_ meanwhile. XOf, YOf and HandleAt use the stored size and scale, so SetSize or
 * Draw must come first.
 */
#include "lv2/ui/ResponseView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "protocol/FilterCodes.h"
#include "host/report/FilterTypeText.h"
#include "host/report/ResponseTable.h"
#include "host/report/ToleranceShading.h"
#include "lv2/PortTable.h"

namespace {

using virelance::ResponseType;

// Logical units (device pixels at 100 %).
constexpr double kLeft = 44, kRight = 66, kTop = 30, kBottom = 24;
constexpr double kLabel = 10.5, kTitle = 12.5;
// The grab distance is larger than the drawn radius, so a handle is caught slightly outside its
// mark. Both are logical units and grow with the scale.
constexpr double kHandleRadius = 5.0, kGrab = 9.0;
// Meters: two bars right of the plot, 0 to -60 dBFS over its height.
constexpr double kMeterWidth = 12, kMeterGap = 6, kMeterFloorDb = -60.0;
// Each frame the meters fall by this much.
constexpr double kMeterFallDb = 1.5;

constexpr Rgb kBackground{0.94, 0.945, 0.95};
constexpr Rgb kText{0.12, 0.12, 0.14};
constexpr Rgb kMuted{0.35, 0.35, 0.40};
constexpr Rgb kGridMajor{0.80, 0.81, 0.83};
constexpr Rgb kGridMinor{0.90, 0.905, 0.91};
constexpr Rgb kCurve{0.05, 0.30, 0.65};
constexpr Rgb kInput{0.50, 0.53, 0.58};
// Shared by the output spectrum and the meter bars at -6 dB and below.
constexpr Rgb kOutput{0.15, 0.58, 0.35};
constexpr Rgb kHandle{0.95, 0.55, 0.10};
constexpr Rgb kOk{0.10, 0.50, 0.25};

void Colour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// 10 Hz, or half the lowest edge in use when that is lower.
double LowestFrequency(const ControlValues& ports) {
  // With F1 at 12 Hz the axis starts at 6 Hz; with F1 at 50 Hz half of it is 25 Hz, so 10 Hz
  // stands.
  double low = 10.0;
  const auto settings = ToFilterSettings(ports);
  const bool band = settings && UsesFourEdges(settings->responseType);
  // F3 and F4 count only when the response type uses four edges, so leftover values there cannot
  // stretch the axis of a two-edge filter.
  for (uint32_t port = Port::F1; port <= (band ? Port::F4 : Port::F2); ++port) {
    const float f = ports[ControlParameter(port)];
    // Zero, negative, NaN and infinite edges are passed over; the result divides and enters a
    // logarithm, so it has to stay above zero.
    if (f > 0.0f && std::isfinite(f)) low = std::min(low, f / 2.0);
  }
  return low;
}

// Compares bits, not values: a NaN equals the same NaN, so a port that repeats it causes no new
// design, while 0 and -0 count as different.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Zero has no logarithm, so silence becomes -1000 dB, far below the meter's floor and below the
// -100 dB where DrawMeters starts to write "-inf".
double Db(float linear) { return linear > 0.0f ? 20.0 * std::log10(linear) : -1000.0; }

}  // namespace

std::vector<std::string> WrapClauses(const std::string& text, double width,
                                     const std::function<double(const std::string&)>& widthOf) {
  std::vector<std::string> lines;
  // Fills lines greedily: a word joins the line while the joined text still fits. With room for 9
  // characters, "aaaa bbbb cc" gives "aaaa bbbb" and "cc".
  const auto wrap = [&](const std::string& clause) {
    std::string line;
    for (size_t at = 0; at < clause.size();) {
      // Without a further space find returns npos, which min turns into the clause's end; `at`
      // then passes the size and the loop stops.
      const size_t end = std::min(clause.find(' ', at), clause.size());
      const std::string word = clause.substr(at, end - at);
      at = end + 1;
      // Runs of spaces give empty words; dropping them leaves single spaces between words.
      if (word.empty()) continue;
      const std::string longer = line.empty() ? word : line + " " + word;
      // The test for an empty line lets a word that is too wide by itself through, instead of
      // pushing an empty line before it.
      if (!line.empty() && widthOf(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    if (!line.empty()) lines.push_back(line);
  };
  size_t from = 0;
  // Steps over both characters of "; ", so the separator appears in no line. The text after the
  // last separator is wrapped after the loop.
  for (size_t at; (at = text.find("; ", from)) != std::string::npos; from = at + 2)
    wrap(text.substr(from, at - from));
  wrap(text.substr(from));
  return lines;
}

// Designs the default controls at the default rate at once, so there is a title and a status
// before the host sends a port.
ResponseView::ResponseView() : ports_(DefaultControlValues()) { Redesign(); }

ResponseView::~ResponseView() {
  if (layers_.below != nullptr) cairo_surface_destroy(layers_.below);
  if (layers_.above != nullptr) cairo_surface_destroy(layers_.above);
  if (frame_ != nullptr) cairo_surface_destroy(frame_);
}

void ResponseView::SetPort(uint32_t port, float value) {
  // Ports outside Family to Astop are not controls of the filter; this also keeps ControlParameter
  // to the range it is used for here.
  if (port < Port::Family || port > Port::Astop) return;
  if (SameFloat(ports_[ControlParameter(port)], value)) return;
  ports_[ControlParameter(port)] = value;
  Redesign();
}

void ResponseView::SetRate(double rate) {
  // Written as a negated comparison so that NaN is refused together with zero and negative rates.
  if (!(rate > 0.0) || rate == rate_) return;
  rate_ = rate;
  Redesign();
}

void ResponseView::SetRunning(const ControlValues& running) {
  if (reported_ && SameBits(*reported_, running)) return;
  reported_ = running;
  Redesign();
}

// Brings both designs up to date and does nothing for one whose controls and rate are unchanged.
// designSerial_ goes up only when running_ is replaced, which is how UpdateCurve learns that its
// points are old.
void ResponseView::Redesign() {
  const auto designOf = [this](const ControlValues& controls) {
    Design d{controls, rate_, {}};
    if (const auto spec = DesignRequestOf(controls, rate_)) d.filter = virelance::Design(*spec);
    return d;
  };
  // A serial of 0 means no filter has gone into service yet, so typed_ is designed even if its
  // controls happen to match.
  if (!SameBits(typed_.controls, ports_) || typed_.rate != rate_ || designSerial_ == 0)
    typed_ = designOf(ports_);
  // What runs: what the plugin reports; before its first report, the latest
  // values that designed (the plugin keeps its filter when values are refused).
  std::optional<ControlValues> runs = reported_;
  if (!runs && typed_.filter.status == virelance::Status::Ok) runs = ports_;
  // Nothing reported and nothing designed: an earlier running_, if there is one, stays as it is.
  if (!runs) return;
  if (running_ && SameBits(running_->controls, *runs) && running_->rate == rate_) return;
  // When the running controls are the typed ones, the finished design is copied rather than
  // computed a second time.
  running_ = SameBits(*runs, typed_.controls) ? typed_ : designOf(*runs);
  ++designSerial_;
}

// Keeps the structs with their pointers, not the levels. The vectors have to stay alive until
// other spectra are set or this view is no longer drawn.
void ResponseView::SetSpectra(SpectrumLevels input, SpectrumLevels output) {
  input_ = input;
  output_ = output;
}

void ResponseView::AddPeaks(float input, float output) {
  // The held peak is max's first argument, so a NaN block peak compares false and leaves it
  // unchanged.
  peakIn_ = std::max(peakIn_, std::fabs(input));
  peakOut_ = std::max(peakOut_, std::fabs(output));
}

bool ResponseView::FallMeters() {
  const auto fall = static_cast<float>(std::pow(10.0, -kMeterFallDb / 20.0));
  const auto floor = static_cast<float>(std::pow(10.0, kMeterFloorDb / 20.0));
  // Tested before the fall, so the frame in which a meter drops under the floor still counts as
  // shown and the bar can be drawn empty. From full scale, 40 steps of 1.5 dB reach -60 dB.
  const bool shown = peakIn_ > floor || peakOut_ > floor;
  peakIn_ *= fall;
  peakOut_ *= fall;
  return shown;
}

void ResponseView::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

Axis ResponseView::LevelAxis() const {
  // During a drag the axis taken at its start holds. Otherwise dragging Astop would rescale the
  // plot under the pointer.
  if (drag_) return drag_->levels;
  // 0 dB near the top, the stop band's limit well inside.
  const double astop = std::isfinite(Shown()[Parameter::Astop]) ? Shown()[Parameter::Astop] : 80.0;
  // Leaves at least 30 dB under the stop level, rounded up to tens: Astop 80 gives 110, Astop 75
  // also 110, Astop 20 gives 50 and is raised to 60.
  const double depth = std::clamp(10.0 * std::ceil((astop + 30.0) / 10.0), 60.0, 240.0);
  return {-depth, 12.0, false};
}

Panel ResponseView::Layout() const {
  const double w = width_ / scale_, h = height_ / scale_;
  Panel panel;
  // A box of at least 40 units keeps later divisions by its width and height valid, but in a very
  // small window it can reach past the surface.
  panel.box = {kLeft, kTop, std::max(40.0, w - kLeft - kRight), std::max(40.0, h - kTop - kBottom)};
  panel.x = {LowestFrequency(Shown()), rate_ / 2.0, true};
  panel.y = LevelAxis();
  return panel;
}

double ResponseView::XOf(double hz) const { return Layout().X(hz) * scale_; }
double ResponseView::YOf(double db) const { return Layout().Y(db) * scale_; }

// Built from ports_ and typed_, not from Shown(), so the title keeps the committed filter while a
// handle is being dragged.
std::string ResponseView::Title() const {
  const auto settings = ToFilterSettings(ports_);
  if (!settings) return "No filter of these choices";
  std::string title = std::string(FamilyName(settings->family)) + " " +
                      FilterTypeText(static_cast<virelance::ResponseType>(settings->responseType));
  if (typed_.filter.status == virelance::Status::Ok)
    title += ", order " + std::to_string(typed_.filter.order);
  return title;
}

std::string ResponseView::StatusLine() const {
  // Choices that name no filter have no design status of their own and are reported as invalid
  // parameters.
  const auto status = ToFilterSettings(ports_) ? typed_.filter.status : virelance::Status::InvalidParameters;
  if (status == virelance::Status::Ok) return virelance::StatusText(status);
  std::string line = virelance::StatusText(status);
  if (running_) line += "  (the previous filter keeps running)";
  return line;
}

std::string ResponseView::Reason() const {
  if (!ToFilterSettings(ports_) || typed_.filter.status == virelance::Status::Ok) return {};
  return typed_.filter.reason.text;
}

void ResponseView::UpdateCurve(const Panel& panel) {
  // The axis and width are compared exactly, which works because the same inputs compute the same
  // values. curveSerial_ starts at a value designSerial_ does not begin with, so the first call
  // goes through.
  if (curveSerial_ == designSerial_ && curveAxis_.low == panel.x.low && curveAxis_.high == panel.x.high &&
      curveWidth_ == panel.box.w * scale_)
    return;
  curveSerial_ = designSerial_;
  curveAxis_ = panel.x;
  curveWidth_ = panel.box.w * scale_;
  curveHz_.clear();
  curveDb_.clear();
  // The points are already cleared here, so with no working filter the curve is empty rather than
  // the previous one.
  if (!running_ || running_->filter.status != virelance::Status::Ok) return;
  virelance::Specification spec;
  if (const auto s = DesignRequestOf(running_->controls, rate_)) spec = *s;
  // One point per device column, and the edges themselves.
  const auto count = static_cast<size_t>(std::max(2.0, std::ceil(curveWidth_)) + 1);
  curveHz_ = ResponseGrid(spec, panel.x.low, panel.x.high, count);
  const auto response = virelance::FrequencyResponse(running_->filter, curveHz_);
  curveDb_.reserve(response.size());
  for (const auto& h : response) curveDb_.push_back(20.0 * std::log10(std::abs(h)));
}

void ResponseView::DrawGrid(PlotCanvas& canvas, const Panel& panel) {
  cairo_t* cr = canvas.Context();
  const Box& b = panel.box;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.0 / scale_);
  // Puts a line on the centre of a device pixel, so a stroke one device pixel wide fills one
  // column instead of blurring over two. At scale 1.25, 44 becomes 55, then 55.5 / 1.25 = 44.4.
  const auto pixel = [this](double v) { return (std::round(v * scale_) + 0.5) / scale_; };
  for (const auto& t : LogFrequencyTicks(panel.x.low, panel.x.high, 2)) {
    const double x = pixel(panel.X(t.value));
    Colour(cr, t.label.empty() ? kGridMinor : kGridMajor);
    cairo_move_to(cr, x, b.y);
    cairo_line_to(cr, x, b.Bottom());
    cairo_stroke(cr);
    if (!t.label.empty())
      canvas.Text(x, b.Bottom() + 5, t.label, kLabel, Align::Centre, Align::Start, false, kMuted);
  }
  // An axis from -110 to 12 spans 122 dB and takes steps of 20, from -100 up to 0. One from -100
  // spans 112 and takes steps of 10.
  const double step = panel.y.high - panel.y.low > 120 ? 20.0 : 10.0;
  for (double v = std::ceil(panel.y.low / step) * step; v <= panel.y.high; v += step) {
    const double y = pixel(panel.Y(v));
    // The comparison with zero is exact because the levels are whole multiples of the step.
    Colour(cr, v == 0.0 ? kGridMajor : kGridMinor);
    cairo_move_to(cr, b.x, y);
    cairo_line_to(cr, b.Right(), y);
    cairo_stroke(cr);
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", v);
    canvas.Text(b.x - 5, y, text, kLabel, Align::End, Align::Centre, false, kMuted);
  }
  canvas.Text(b.x - 5, b.y - 8, "dB", kLabel, Align::End, Align::End, false, kMuted);
  canvas.Text(b.Right(), b.Bottom() + 5, "Hz", kLabel, Align::Start, Align::Start, false, kMuted);
}

void ResponseView::FillSpectrum(const Panel& panel, const SpectrumLevels& s, Rgb colour, double alpha) {
  // Two levels are the least that interpolation needs; with fewer, size() - 2 in levelAt would
  // wrap round.
  if (s.levels == nullptr || s.levels->size() < 2 || !(s.binHz > 0.0) || frame_ == nullptr) return;
  const std::vector<float>& levels = *s.levels;
  const int width = cairo_image_surface_get_width(frame_), height = cairo_image_surface_get_height(frame_);
  const int stride = cairo_image_surface_get_stride(frame_);
  unsigned char* data = cairo_image_surface_get_data(frame_);
  const Box& b = panel.box;
  // The limits are clamped to the surface because the loops write to memory without Cairo's
  // clipping. The added 1 leaves the column of the plot's left edge alone.
  const int left = std::clamp(static_cast<int>(std::lround(b.x * scale_)) + 1, 0, width);
  const int right = std::clamp(static_cast<int>(std::lround(b.Right() * scale_)), 0, width);
  const int top = std::clamp(static_cast<int>(std::lround(b.y * scale_)) + 1, 0, height);
  const int bottom = std::clamp(static_cast<int>(std::lround(b.Bottom() * scale_)), 0, height);
  const int thickness = std::max(1, static_cast<int>(std::lround(scale_)));
  // Mixes one 32-bit pixel toward colour c, with a weight of 0 to 256 where 256 replaces it. Red
  // 255 toward 127 at weight 56 moves by (-128 * 56) >> 8 = -28, to 227.
  const auto blend = [data, stride](int x, int y, const int(&c)[3], int a) {
    auto* p = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride) + x;
    const uint32_t v = *p;
    const int r = static_cast<int>((v >> 16) & 0xff), g = static_cast<int>((v >> 8) & 0xff),
              bl = static_cast<int>(v & 0xff);
    *p = static_cast<uint32_t>(((r + (((c[0] - r) * a) >> 8)) << 16) | ((g + (((c[1] - g) * a) >> 8)) << 8) |
                               (bl + (((c[2] - bl) * a) >> 8)));
  };
  const int c[3] = {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                    static_cast<int>(colour.b * 255)};
  // The outline is 2.2 times as strong as the fill: alpha 0.22 gives weights of 56 and 123.
  const int fill = static_cast<int>(alpha * 256), line = std::min(256, static_cast<int>(alpha * 2.2 * 256));
  const double spanLog = std::log(panel.x.high / panel.x.low);
  const double columnLog = spanLog / (b.w * scale_);
  // Interpolates between the two bins around hz. Past the last bin t is held at 1, so the last
  // level continues.
  const auto levelAt = [&](double hz) {
    const double k = hz / s.binHz;
    const auto i =
        static_cast<size_t>(std::clamp(std::floor(k), 0.0, static_cast<double>(levels.size() - 2)));
    const double t = std::clamp(k - static_cast<double>(i), 0.0, 1.0);
    return levels[i] + t * (levels[i + 1] - levels[i]);
  };
  const double dbTop = panel.y.high, dbSpan = panel.y.high - panel.y.low;
  int previous = -1;
  // The frequency at the left edge of the first column. Each column then multiplies it by the same
  // ratio, since equal widths on a logarithmic axis are equal ratios.
  double f0 = panel.x.low * std::exp(columnLog * (left - b.x * scale_));
  const double ratio = std::exp(columnLog);
  for (int x = left; x < right; ++x) {
    const double f1 = f0 * ratio;
    // The loudest bin of the column, or the level between bins where they
    // are wider than a column.
    double db = levelAt(f0);
    // With bins 10 Hz apart, a column from 1000 to 1012 Hz looks at bins 100 and 101, so a narrow
    // peak is not lost between columns.
    for (auto k = static_cast<size_t>(std::ceil(f0 / s.binHz));
         k < levels.size() && static_cast<double>(k) * s.binHz < f1; ++k)
      db = std::max(db, static_cast<double>(levels[k]));
    f0 = f1;
    const double yLogical = b.y + (dbTop - db) / dbSpan * b.h;
    // Levels above the axis stop at the plot's top and those below it at the bottom, where the
    // fill loop has no rows.
    const int y = std::clamp(static_cast<int>(std::lround(yLogical * scale_)), top, bottom);
    for (int row = y; row < bottom; ++row) blend(x, row, c, fill);
    // The outline: from the last column's level to this one's.
    const int from = previous < 0 ? y : std::min(previous, y), to = previous < 0 ? y : std::max(previous, y);
    for (int row = from; row <= std::min(to + thickness - 1, bottom - 1); ++row) blend(x, row, c, line);
    previous = y;
  }
}

void ResponseView::DrawHandles(cairo_t* cr, const Panel& panel) {
  for (const auto& h : EdgeHandles(Shown(), rate_)) {
    const double x = panel.X(h.frequencyHz), y = panel.Y(h.levelDb);
    const bool lit = (hover_ && *hover_ == h.port) || (drag_ && drag_->port == h.port);
    if (h.frequency) {
      Colour(cr, kHandle, lit ? 0.9 : 0.45);
      cairo_set_line_width(cr, lit ? 2.0 : 1.0);
      cairo_move_to(cr, x, panel.box.y);
      cairo_line_to(cr, x, panel.box.Bottom());
      cairo_stroke(cr);
      // The stroke above cleared the path, so the arc begins without a segment joining it to the
      // line.
      cairo_arc(cr, x, y, kHandleRadius + (lit ? 1.5 : 0.0), 0, 2 * 3.14159265358979);
    } else {
      const double r = kHandleRadius + (lit ? 1.5 : 0.0);
      // A level's mark is flat and wide, 3.2 by 1.4 radii; HandleAt stretches its reach sideways
      // by the same 1.6.
      cairo_rectangle(cr, x - r * 1.6, y - r * 0.7, r * 3.2, r * 1.4);
    }
    Colour(cr, kHandle);
    // Keeps the path so that the same shape can be outlined next.
    cairo_fill_preserve(cr);
    Colour(cr, {0.45, 0.25, 0.0});
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (lit) {
      char text[48];
      const float v = Shown()[ControlParameter(h.port)];
      if (h.frequency)
        std::snprintf(text, sizeof text, "%s %.6g Hz", ControlPortSymbol(h.port), static_cast<double>(v));
      else
        std::snprintf(text, sizeof text, "%s %.4g dB", h.port == Port::Apass ? "Apass" : "Astop",
                      static_cast<double>(v));
      PlotCanvas canvas(cr);
      const double tx =
          std::clamp(x + 9, panel.box.x + 2, panel.box.Right() - canvas.TextWidth(text, kLabel) - 2);
      const double ty = std::clamp(y - 9, panel.box.y + 12, panel.box.Bottom() - 4);
      canvas.Text(tx, ty, text, kLabel, Align::Start, Align::End, true, kText);
    }
  }
}

void ResponseView::DrawMeters(PlotCanvas& canvas, const Panel& panel) {
  cairo_t* cr = canvas.Context();
  const Box& b = panel.box;
  const double left = b.Right() + 16;
  const std::pair<float, const char*> meters[] = {{peakIn_, "in"}, {peakOut_, "out"}};
  for (int i = 0; i < 2; ++i) {
    const double x = left + i * (kMeterWidth + kMeterGap);
    cairo_set_source_rgb(cr, 0.20, 0.21, 0.23);
    cairo_rectangle(cr, x, b.y, kMeterWidth, b.h);
    cairo_fill(cr);
    const double db = Db(meters[i].first);
    // Maps -60 dB to 0 and 0 dB to 1: -6 dB fills 0.9 of the height, and peaks over full scale
    // stop at the top.
    const double t = std::clamp((db - kMeterFloorDb) / -kMeterFloorDb, 0.0, 1.0);
    if (t > 0.0) {
      Colour(cr, db > -0.1 ? Rgb{0.85, 0.20, 0.15} : db > -6.0 ? Rgb{0.90, 0.70, 0.15} : kOutput);
      cairo_rectangle(cr, x + 1, b.y + b.h * (1.0 - t), kMeterWidth - 2, b.h * t);
      cairo_fill(cr);
    }
    canvas.Text(x + kMeterWidth / 2, b.Bottom() + 5, meters[i].second, kLabel, Align::Centre, Align::Start,
                false, kMuted);
    char text[16];
    if (db > -100.0)
      std::snprintf(text, sizeof text, "%.0f", db);
    else
      std::snprintf(text, sizeof text, "-inf");
    canvas.Text(x + kMeterWidth / 2, b.y - 8, text, kLabel * 0.9, Align::Centre, Align::End, false, kMuted);
  }
}

void ResponseView::DrawTitle(PlotCanvas& canvas) {
  canvas.Text(kLeft, 19, Title(), kTitle, Align::Start, Align::End, true, kText);
  const double x = kLeft + canvas.TextWidth(Title(), kTitle, true) + 12;
  // Both tests are needed because StatusLine also reports choices that name no filter; the colour
  // has to agree with its text.
  const bool ok = typed_.filter.status == virelance::Status::Ok && ToFilterSettings(ports_);
  canvas.Text(x, 19, StatusLine(), kTitle, Align::Start, Align::End, !ok, ok ? kOk : kForbidden);
}

// The reason across the foot of the plot, where the levels below the stop
// band's limit leave the most room, on a light backing so it reads over
// the curve and the spectra (the handles are drawn over it).
void ResponseView::DrawReason(PlotCanvas& canvas, const Panel& panel) {
  const std::string reason = Reason();
  if (reason.empty()) return;
  constexpr double kPad = 6.0, kLine = kLabel * 1.4;
  const Box& b = panel.box;
  // The text is wrapped four pads narrower than the plot: two for the gap around the backing and
  // two for the padding inside it.
  const auto lines = WrapClauses(
      reason, b.w - 4 * kPad, [&canvas](const std::string& line) { return canvas.TextWidth(line, kLabel); });
  double widest = 0.0;
  for (const auto& line : lines) widest = std::max(widest, canvas.TextWidth(line, kLabel));
  const double height = static_cast<double>(lines.size()) * kLine + kPad;
  cairo_t* cr = canvas.Context();
  // A long reason in a short view rises no higher than the plot.
  cairo_save(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.88);
  // The width cap matters for a single word wider than the line, which WrapClauses leaves whole.
  cairo_rectangle(cr, b.x + kPad, b.Bottom() - kPad - height, std::min(widest + 2 * kPad, b.w - 2 * kPad),
                  height);
  cairo_fill(cr);
  double y = b.Bottom() - kPad - height + kPad / 2 + kLine / 2;
  for (const auto& line : lines) {
    canvas.Text(b.x + 2 * kPad, y, line, kLabel, Align::Start, Align::Centre, false, kMuted);
    y += kLine;
  }
  cairo_restore(cr);
}

std::string ResponseView::LayersKey() const {
  std::string key(reinterpret_cast<const char*>(Shown().values.data()), sizeof Shown().values);
  const double numbers[] = {rate_, scale_, static_cast<double>(width_), static_cast<double>(height_),
                            static_cast<double>(designSerial_)};
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  return key;
}

void ResponseView::DrawLayers(const Panel& panel, int width, int height) {
  const std::string key = LayersKey();
  if (layers_.below != nullptr && key == layers_.key) return;
  layers_.key = key;
  for (cairo_surface_t* s : {layers_.below, layers_.above})
    if (s != nullptr) cairo_surface_destroy(s);
  layers_.below = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // A new ARGB surface starts fully transparent, so the spectra show through wherever this layer
  // draws nothing.
  layers_.above = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);

  cairo_t* cr = cairo_create(layers_.below);
  cairo_scale(cr, scale_, scale_);
  PlotCanvas canvas(cr);
  Colour(cr, kBackground);
  cairo_paint(cr);
  DrawGrid(canvas, panel);
  if (const auto spec = DesignRequestOf(Shown(), rate_))
    DrawTolerance(canvas, panel, virelance::ToleranceBands(*spec));
  DrawTitle(canvas);
  cairo_destroy(cr);

  cr = cairo_create(layers_.above);
  cairo_scale(cr, scale_, scale_);
  PlotCanvas above(cr);
  // Has to run before Curve, which draws the points this leaves in curveHz_ and curveDb_.
  UpdateCurve(panel);
  above.Curve(panel, curveHz_, curveDb_, kCurve, 2.0);
  DrawReason(above, panel);
  above.Frame(panel);
  cairo_destroy(cr);
}

void ResponseView::Draw(cairo_t* cr, int width, int height) {
  // Layout and the layers' key read the stored size, so it is set before either is used.
  SetSize(width, height);
  const Panel panel = Layout();
  DrawLayers(panel, width, height);
  if (frame_ == nullptr || cairo_image_surface_get_width(frame_) != width ||
      cairo_image_surface_get_height(frame_) != height) {
    if (frame_ != nullptr) cairo_surface_destroy(frame_);
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  // The layer below, the spectra over it, the layer above, what moves.
  cairo_surface_flush(layers_.below);
  cairo_surface_flush(frame_);
  // Both surfaces have the same format and size, hence the same stride, so one copy moves the
  // whole picture and wipes the last frame's spectra, handles and meters.
  std::memcpy(cairo_image_surface_get_data(frame_), cairo_image_surface_get_data(layers_.below),
              static_cast<size_t>(cairo_image_surface_get_stride(frame_)) * static_cast<size_t>(height));
  FillSpectrum(panel, input_, kInput, 0.22);
  FillSpectrum(panel, output_, kOutput, 0.30);
  cairo_surface_mark_dirty(frame_);
  cairo_t* fc = cairo_create(frame_);
  cairo_set_source_surface(fc, layers_.above, 0, 0);
  cairo_paint(fc);
  // Set after the upper layer is painted: that layer is already in device pixels, while handles
  // and meters are given in logical units.
  cairo_scale(fc, scale_, scale_);
  DrawHandles(fc, panel);
  PlotCanvas canvas(fc);
  DrawMeters(canvas, panel);
  cairo_destroy(fc);
  cairo_surface_flush(frame_);
  cairo_save(cr);
  cairo_set_source_surface(cr, frame_, 0, 0);
  // Replaces the target's pixels instead of blending with them; save and restore keep the operator
  // from leaking to the caller.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::optional<uint32_t> ResponseView::HandleAt(double x, double y) const {
  const Panel panel = Layout();
  const double lx = x / scale_, ly = y / scale_;
  std::optional<uint32_t> best;
  // Starting at the grab distance makes it the limit as well: a handle counts only when nearer
  // than 9 units. At equal distance the earlier one in EdgeHandles' order wins.
  double bestDistance = kGrab;
  for (const auto& h : EdgeHandles(Shown(), rate_)) {
    const double hx = panel.X(h.frequencyHz), hy = panel.Y(h.levelDb);
    // An edge is taken anywhere on its line, a level at its mark.
    const bool inside = ly >= panel.box.y && ly <= panel.box.Bottom();
    // Outside the plot's height an edge gets a distance that cannot win. A level's sideways
    // distance is divided by 1.6, so it is reached up to 14.4 units to the side but 9 up or down.
    const double d = h.frequency ? (inside ? std::fabs(lx - hx) : 1e9) : std::hypot((lx - hx) / 1.6, ly - hy);
    if (d < bestDistance) {
      bestDistance = d;
      best = h.port;
    }
  }
  return best;
}

// LevelAxis() is read while the new drag is still being built, so the axis is that of the ports.
// The handle's own place replaces the pointer's, so grabbing it off centre does not make it jump.
void ResponseView::BeginDrag(uint32_t port, double x, double y) {
  drag_ = Drag{port, ports_, LevelAxis(), x, y, x, y, x, y};
  for (const auto& h : EdgeHandles(ports_, rate_))
    if (h.port == port) {
      drag_->handleX = XOf(h.frequencyHz);
      drag_->handleY = YOf(h.levelDb);
    }
}

void ResponseView::DragTo(double x, double y, bool fine) {
  if (!drag_) return;
  // A click that does not move is no drag.
  constexpr double kStill = 2.0;
  // The threshold is in logical units, so it is 4 device pixels at scale 2. Once passed, the whole
  // way from the start counts, and the handle does not lag by the threshold.
  if (!drag_->moved && std::fabs(x - drag_->fromX) < kStill * scale_ &&
      std::fabs(y - drag_->fromY) < kStill * scale_)
    return;
  if (!drag_->moved) {
    drag_->lastX = drag_->fromX;
    drag_->lastY = drag_->fromY;
  }
  drag_->moved = true;
  const double share = fine ? 0.1 : 1.0;
  // Adds the pointer's moves rather than taking its position, so switching `fine` in mid-drag
  // changes the speed without a jump. The sum is not limited: a pointer that has gone past a limit
  // must come back as far before the value moves.
  drag_->handleX += (x - drag_->lastX) * share;
  drag_->handleY += (y - drag_->lastY) * share;
  drag_->lastX = x;
  drag_->lastY = y;
  const Panel panel = Layout();
  const uint32_t port = drag_->port;
  const double hx = drag_->handleX / scale_, hy = drag_->handleY / scale_;
  double wanted;
  if (port >= Port::F1 && port <= Port::F4) {
    // The reverse of the logarithmic axis: halfway between 10 and 24000 Hz is 10 * sqrt(2400),
    // about 490 Hz.
    const double t = (hx - panel.box.x) / panel.box.w;
    wanted = panel.x.low * std::pow(panel.x.high / panel.x.low, t);
  } else {
    // The level under the pointer, as attenuation in dB.
    const double t = (panel.box.Bottom() - hy) / panel.box.h;
    // The axis counts down from 0 dB while the ports hold positive attenuation, hence the sign:
    // the foot of a -110 dB axis gives 110.
    wanted = -(panel.y.low + t * (panel.y.high - panel.y.low));
  }
  // The limits come from ports_, the committed values, not from the preview. The ports themselves
  // stay unwritten until EndDrag.
  drag_->preview[ControlParameter(port)] = LimitedValue(ports_, rate_, port, wanted);
}

std::optional<std::pair<uint32_t, float>> ResponseView::EndDrag() {
  if (!drag_) return std::nullopt;
  const uint32_t port = drag_->port;
  const float value = drag_->preview[ControlParameter(port)];
  // The port and value are copied out first, since this destroys the preview; from here on Shown()
  // is ports_ again.
  drag_.reset();
  if (SameFloat(ports_[ControlParameter(port)], value)) return std::nullopt;
  // Takes the value over at once, so the handle stays where it was dropped. If the host sends the
  // same value back, SetPort finds equal bits and does nothing.
  SetPort(port, value);
  return std::make_pair(port, value);
}
