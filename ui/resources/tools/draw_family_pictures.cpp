// Draws the pictures of the filter family chooser at build time, one per
// family of kAllFamilies under its picture id: band-pass
// magnitude sketches |H(f)| over f from 0 to fs/2, black lines on white, with
// dashed guide lines and the symbols of the response's levels and edges.
//
// Usage: draw_family_pictures OUTPUT.cpp [PNG_DIRECTORY]
// OUTPUT.cpp receives the grey level of every pixel (one byte, 0 black, 255
// white, row after row) as the table declared in ui/resources/FamilyPictureData.h;
// with a directory the pictures are also written there as PNG files to look at.
//
// Each curve is a low-pass prototype magnitude on the band-pass variable
// w = (f - f0) / (Δf / 2), so that the pass-band edges f1 and f2 lie at w = -1
// and w = +1; its value 1 is drawn at level G and 0 at G0.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "protocol/FilterCodes.h"

namespace {

constexpr int kWidth = 230;
constexpr int kHeight = 169;

// Geometry in pixels; rows grow downwards.
constexpr double kAxisX = 30.5;      // the |H(f)| axis, f = 0
constexpr double kAxisY = 146.5;     // the f axis, |H| = 0
constexpr double kNyquistX = 206.5;  // f = fs/2
constexpr double kCentreX = 118.5;   // f0
constexpr double kPassHalf = 26;     // Δf / 2
constexpr double kRowG = 28.5;       // level G
constexpr double kRowG0 = 132.5;     // level G0

double Chebyshev(int order, double x) {
  return std::fabs(x) <= 1 ? std::cos(order * std::acos(x))
                           : std::cosh(order * std::acosh(std::fabs(x))) * (x < 0 && order % 2 ? -1 : 1);
}

// e^2 of a prototype whose value at |R| = 1 is `edge` (0 < edge < 1).
double RippleFactor(double edge) { return 1 / (edge * edge) - 1; }

constexpr double kButterworthEdge = 0.62;  // G_B of the Butterworth sketch
constexpr double kPassRipple = 0.8;        // G_B of the sketches with pass-band ripple
constexpr double kStopRipple = 0.22;       // G_B of Chebyshev II, G_S of the elliptic sketch

double Butterworth(double w) { return 1 / std::sqrt(1 + RippleFactor(kButterworthEdge) * std::pow(w, 6)); }

double ChebyshevI(double w) {
  return 1 / std::sqrt(1 + RippleFactor(kPassRipple) * std::pow(Chebyshev(3, w), 2));
}

// Inverse Chebyshev: flat pass band, equal ripple beyond the edges.
double ChebyshevII(double w) {
  if (w == 0) return 1;
  const double t = std::pow(Chebyshev(4, 1 / w), 2) * RippleFactor(std::sqrt(1 - kStopRipple * kStopRipple));
  return std::sqrt(t / (1 + t));
}

// A true elliptic response of low order has its stop-band edges too close to
// the pass-band edges to be labelled, so this one is a sketch in three pieces
// joined with matching slopes: the Chebyshev pass band, a cubic falling from
// the pass-band edge to the first transmission zero, and a stop band bouncing
// between G0 and G_S.
double Elliptic(double w) {
  constexpr double kZero = 1.85, kPeriod = 0.8;  // first transmission zero, distance of the zeros
  const double x = std::fabs(w);
  if (x <= 1) return ChebyshevI(x);
  if (x >= kZero) return kStopRipple * std::fabs(std::sin(std::numbers::pi * (x - kZero) / kPeriod));
  // Cubic Hermite from (1, G_B) to (kZero, 0), slopes per unit of w.
  const double h = kZero - 1, t = (x - 1) / h;
  const double startSlope = (ChebyshevI(1 + 1e-6) - ChebyshevI(1 - 1e-6)) / 2e-6;
  const double endSlope = -kStopRipple * std::numbers::pi / kPeriod;
  return (2 * t * t * t - 3 * t * t + 1) * kPassRipple + (t * t * t - 2 * t * t + t) * h * startSlope +
         (t * t * t - t * t) * h * endSlope;
}

struct Sketch {
  int32_t family;  // the family's code
  const char* fileName;
  double (*response)(double w);  // 1 at G, 0 at G0
  double edgeValue;              // response at f1 and f2: the level G_B
  double stopValue;              // the level G_S, where fs1 and fs2 lie; 0 when not drawn
};

double RowOf(double value) { return kRowG0 - value * (kRowG0 - kRowG); }
double ColumnOf(double w) { return kCentreX + w * kPassHalf; }
double WOf(double column) { return (column - kCentreX) / kPassHalf; }

const Sketch kSketches[] = {
    {FamilyCode::Butterworth, "butterworth.png", Butterworth, kButterworthEdge, 0},
    {FamilyCode::Elliptic, "elliptic.png", Elliptic, kPassRipple, kStopRipple},
    {FamilyCode::Chebyshev1, "chebyshev1.png", ChebyshevI, kPassRipple, 0},
    {FamilyCode::Chebyshev2, "chebyshev2.png", ChebyshevII, kStopRipple, 0},
};

// A family's sketch with its picture id.
struct Picture {
  int32_t id;
  const Sketch* sketch;
};

// One picture per family, in resource id order, or nothing when a family
// has no sketch (or a sketch no family).
std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  for (const FamilyEntry& family : kAllFamilies)
    for (const Sketch& sketch : kSketches)
      if (sketch.family == family.code) pictures.push_back({family.picture, &sketch});
  if (pictures.size() != kAllFamilies.size() || pictures.size() != std::size(kSketches)) return {};
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.id < b.id; });
  return pictures;
}

// Symbols are an italic letter with an optional subscript and tail ("f", "s", "/2").
struct Symbol {
  std::string base, sub, tail;
};

void SetFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text, double size) {
  SetFont(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// Draws a symbol with its baseline on `row`; `align` 0 centres it on `column`,
// 1 ends it there and -1 starts it there.
void DrawSymbol(cairo_t* cr, const Symbol& symbol, double column, double row, double align = 0) {
  constexpr double kSize = 11, kSubSize = 8;
  const double width = TextWidth(cr, symbol.base, kSize) + TextWidth(cr, symbol.sub, kSubSize) +
                       TextWidth(cr, symbol.tail, kSize);
  double x = column - width * (align == 0 ? 0.5 : align > 0 ? 1 : 0);
  const auto show = [&](const std::string& text, double size, double dy) {
    SetFont(cr, size);
    cairo_move_to(cr, x, row + dy);
    cairo_show_text(cr, text.c_str());
    x += TextWidth(cr, text, size);
  };
  show(symbol.base, kSize, 0);
  show(symbol.sub, kSubSize, 3);
  show(symbol.tail, kSize, 0);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, bool dashed) {
  const double dash[] = {2, 2};
  cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

void ArrowHead(cairo_t* cr, double x, double y, double dx, double dy) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - 4 * dx - 2 * dy, y - 4 * dy - 2 * dx);
  cairo_line_to(cr, x - 4 * dx + 2 * dy, y - 4 * dy + 2 * dx);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A distance between two edges: a double arrow with its symbol above it.
void Span(cairo_t* cr, double left, double right, double row, const Symbol& symbol) {
  Line(cr, left, row, right, row, false);
  ArrowHead(cr, left, row, -1, 0);
  ArrowHead(cr, right, row, 1, 0);
  DrawSymbol(cr, symbol, (left + right) / 2, row - 3);
}

// The pixel centre right of the centre where the curve first falls to `value`.
double RightEdgeAt(const Sketch& sketch, double value) {
  double column = kCentreX;
  while (column < kNyquistX && sketch.response(WOf(column)) > value) column += 1;
  return column;
}

void DrawSketch(cairo_t* cr, const Sketch& sketch) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);

  // Axes with arrows, and the ends of the frequency range.
  Line(cr, kAxisX, kAxisY, kAxisX, 6, false);
  ArrowHead(cr, kAxisX, 4, 0, -1);
  Line(cr, kAxisX, kAxisY, kWidth - 6, kAxisY, false);
  ArrowHead(cr, kWidth - 4, kAxisY, 1, 0);
  Line(cr, kNyquistX, kAxisY, kNyquistX, kAxisY + 3, false);
  DrawSymbol(cr, {"|H(f)|", "", ""}, kAxisX + 6, 13, -1);
  DrawSymbol(cr, {"f", "", ""}, kWidth - 7, kAxisY - 5);
  DrawSymbol(cr, {"0", "", ""}, kAxisX, kAxisY + 13);
  DrawSymbol(cr, {"f", "s", "/2"}, kNyquistX, kAxisY + 13);

  // Levels: dashed lines from the level axis to the curve, symbols on the left.
  const double edgeRow = RowOf(sketch.edgeValue);
  const double f2 = ColumnOf(1), f1 = ColumnOf(-1);
  Line(cr, kAxisX, kRowG, f2 + 6, kRowG, true);
  Line(cr, kAxisX, edgeRow, f2, edgeRow, true);
  Line(cr, kAxisX, kRowG0, kNyquistX, kRowG0, true);
  DrawSymbol(cr, {"G", "", ""}, kAxisX - 3, kRowG + 4, 1);
  DrawSymbol(cr, {"G", "B", ""}, kAxisX - 3, edgeRow + 4, 1);
  DrawSymbol(cr, {"G", "0", ""}, kAxisX - 3, kRowG0 + 4, 1);

  // Edges: dashed lines down to the frequency axis, symbols below it.
  Line(cr, f1, edgeRow, f1, kAxisY, true);
  Line(cr, f2, edgeRow, f2, kAxisY, true);
  Line(cr, kCentreX, kRowG, kCentreX, kAxisY, true);
  DrawSymbol(cr, {"f", "1", ""}, f1, kAxisY + 13);
  DrawSymbol(cr, {"f", "0", ""}, kCentreX, kAxisY + 13);
  DrawSymbol(cr, {"f", "2", ""}, f2, kAxisY + 13);

  if (sketch.stopValue > 0) {
    // The stop-band edges fs1 and fs2 lie where the curve first falls to G_S.
    const double stopRow = RowOf(sketch.stopValue);
    const double fs2 = RightEdgeAt(sketch, sketch.stopValue), fs1 = 2 * kCentreX - fs2;
    Line(cr, kAxisX, stopRow, kNyquistX, stopRow, true);
    DrawSymbol(cr, {"G", "S", ""}, kAxisX - 3, stopRow + 4, 1);
    Line(cr, fs1, stopRow, fs1, kAxisY, true);
    Line(cr, fs2, stopRow, fs2, kAxisY, true);
    DrawSymbol(cr, {"f", "s1", ""}, fs1 - 4, kAxisY + 13);
    DrawSymbol(cr, {"f", "s2", ""}, fs2 + 4, kAxisY + 13);
    Span(cr, fs1, fs2, (stopRow + kRowG0) / 2 + 4, {"Δf", "s", ""});
  }
  // Δf inside the pass band, clear of the curve's lowest pass-band ripple.
  const double spanRow = sketch.edgeValue < 0.5 ? edgeRow - 10 : edgeRow + 16;
  Span(cr, f1, f2, spanRow, {"Δf", "", ""});

  // The response itself, a little heavier than the guide lines.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 1.3);
  cairo_new_path(cr);
  for (double column = kAxisX; column <= kNyquistX; column += 0.25)
    cairo_line_to(cr, column, RowOf(sketch.response(WOf(column))));
  cairo_stroke(cr);
}

bool WriteSource(const char* path, const std::vector<Picture>& pictures,
                 const std::vector<std::vector<unsigned char>>& greys) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out, "// Generated by draw_family_pictures at build time; do not edit.\n");
  std::fprintf(out, "#include \"ui/resources/FamilyPictureData.h\"\n\nnamespace {\n");
  for (size_t p = 0; p < greys.size(); ++p) {
    std::fprintf(out, "const uint8_t kGrey%d[%d] = {", pictures[p].id, kWidth * kHeight);
    for (size_t i = 0; i < greys[p].size(); ++i)
      std::fprintf(out, "%s%u,", i % 24 ? "" : "\n", static_cast<unsigned>(greys[p][i]));
    std::fprintf(out, "\n};\n");
  }
  std::fprintf(out,
               "}  // namespace\n\nconst FamilyPictureGrey kFamilyPictureGrey[kFamilyPictureCount] = {\n");
  for (const Picture& picture : pictures) std::fprintf(out, "    {%d, kGrey%d},\n", picture.id, picture.id);
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp [PNG_DIRECTORY]\n", argv[0]);
    return 2;
  }
  const std::vector<Picture> pictures = Pictures();
  if (pictures.empty()) {
    std::fprintf(stderr, "draw_family_pictures: every family needs one sketch\n");
    return 1;
  }
  std::vector<std::vector<unsigned char>> greys;
  for (const Picture& picture : pictures) {
    const Sketch& sketch = *picture.sketch;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    DrawSketch(cr, sketch);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Black on white: the green channel carries the grey level.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> grey(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
        grey[y * kWidth + x] = static_cast<unsigned char>((pixel >> 8) & 0xFF);
      }
    greys.push_back(std::move(grey));
    if (argc > 2) cairo_surface_write_to_png(surface, (std::string(argv[2]) + "/" + sketch.fileName).c_str());
    cairo_surface_destroy(surface);
  }
  if (!WriteSource(argv[1], pictures, greys)) {
    std::fprintf(stderr, "draw_family_pictures: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
