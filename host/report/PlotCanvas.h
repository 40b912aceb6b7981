#pragma once
// Drawing primitives for the response report: text in one sans-serif face,
// axes that map values to device units (linear or logarithmic), tick choice
// and frame, grid and tick labels of a panel, and curves clipped to it. All
// drawing goes through one Cairo context, so PNG and SVG share it.
#include <cairo.h>

#include <string>
#include <vector>

struct Rgb {
  double r, g, b;
};

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
};

// Maps [low, high] onto [from, to] in device units, logarithmically when
// `logarithmic` (low > 0 then).
struct Axis {
  double low = 0, high = 1;
  bool logarithmic = false;
  double Map(double value, double from, double to) const;
};

// A plot area and the axes of its two directions; y grows upwards.
struct Panel {
  Box box;
  Axis x, y;
  double X(double value) const { return x.Map(value, box.x, box.Right()); }
  double Y(double value) const { return y.Map(value, box.Bottom(), box.y); }
};

// A tick: its value and its label (empty for an unlabelled minor tick).
struct Tick {
  double value;
  std::string label;
};

// About `target` ticks at 1, 2 or 5 times a power of ten inside [low, high].
std::vector<Tick> LinearTicks(double low, double high, int target, const std::string& unit = "");
// The step of LinearTicks for that range.
double NiceStep(double low, double high, int target);
// Decades labelled (10, 100, 1k, ...), 2 and 5 labelled too when the span is
// at most `labelledDecades` decades, the other multiples unlabelled.
std::vector<Tick> LogFrequencyTicks(double low, double high, int labelledDecades);
// 1500 as "1.5k", 20000 as "20k", 0.5 as "0.5".
std::string FrequencyLabel(double hz);

enum class Align { Start, Centre, End };

class PlotCanvas {
 public:
  explicit PlotCanvas(cairo_t* cr) : cr_(cr) {}

  void Text(double x, double y, const std::string& text, double size, Align h = Align::Start,
            Align v = Align::End, bool bold = false, Rgb colour = {0.1, 0.1, 0.1});
  // Text turned a quarter counter-clockwise, centred on (x, y).
  void VerticalText(double x, double y, const std::string& text, double size);
  double TextWidth(const std::string& text, double size, bool bold = false);

  // White background, light grid at every tick, dark frame; labels below
  // and left of the panel when given.
  void Grid(const Panel& panel, const std::vector<Tick>& xTicks, const std::vector<Tick>& yTicks,
            bool xLabels);
  void Frame(const Panel& panel);
  // A polyline through (x, y) pairs inside the panel; points that are not
  // finite break the line, and so does a jump larger than `breakJump` in y
  // (for wrapped phase).
  void Curve(const Panel& panel, const std::vector<double>& x, const std::vector<double>& y, Rgb colour,
             double width, double breakJump = 0.0);
  // A filled rectangle in value coordinates, clipped to the panel.
  void Region(const Panel& panel, double x0, double x1, double y0, double y1, Rgb colour, double alpha);
  // A line in value coordinates, clipped to the panel.
  void Line(const Panel& panel, double x0, double y0, double x1, double y1, Rgb colour, double width,
            bool dashed = false);

  cairo_t* Context() const { return cr_; }

 private:
  void Font(double size, bool bold);
  void Clip(const Panel& panel);

  cairo_t* cr_;
};
