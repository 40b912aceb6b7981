#include "ui/PlotPicture.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/GdiPlus.h"

namespace {

constexpr ARGB kClearColour = 0xFF828282;  // the panel's grey, RGB(130, 130, 130)
constexpr ARGB kFrameColour = 0xFF373737;
constexpr ARGB kCurveColour = 0xFFFFFFFF;
constexpr ARGB kGridColour = 0xFF919191;
constexpr ARGB kTextColour = 0xFFF0F0F0;
constexpr REAL kLabelEmSize = 8;

// The flat graphics objects of one drawing, deleted when it ends.
template <typename T, GpStatus (*Delete)(T*)>
struct GpDeleter {
  void operator()(T* object) const { Delete(object); }
};
using Graphics = std::unique_ptr<GpGraphics, GpDeleter<GpGraphics, GdipDeleteGraphics>>;
using Matrix = std::unique_ptr<GpMatrix, GpDeleter<GpMatrix, GdipDeleteMatrix>>;
using Pen = std::unique_ptr<GpPen, GpDeleter<GpPen, GdipDeletePen>>;
using Path = std::unique_ptr<GpPath, GpDeleter<GpPath, GdipDeletePath>>;
using FontFamily = std::unique_ptr<GpFontFamily, GpDeleter<GpFontFamily, GdipDeleteFontFamily>>;
using StringFormat = std::unique_ptr<GpStringFormat, GpDeleter<GpStringFormat, GdipDeleteStringFormat>>;

Pen MakePen(ARGB colour) {
  GpPen* pen = nullptr;
  GdipCreatePen1(colour, 1, UnitWorld, &pen);
  return Pen(pen);
}

Path MakePath() {
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  return Path(path);
}

// The matrix (1, 0, 0, -1, 0, 0): flips y. Alone it turns plot coordinates
// into label coordinates; with the margins prepended it maps plot
// coordinates onto the surface.
Matrix MakeFlip() {
  GpMatrix* matrix = nullptr;
  GdipCreateMatrix2(1, 0, 0, -1, 0, 0, &matrix);
  return Matrix(matrix);
}

// A graphics object on the surface in plot coordinates, anti-aliased.
Graphics PlotGraphics(HDC surface) {
  GpGraphics* raw = nullptr;
  GdipCreateFromHDC(surface, &raw);
  Graphics graphics(raw);
  const Matrix plotTransform = MakeFlip();
  GdipTranslateMatrix(plotTransform.get(), PlotLayout::kLeftMargin, -PlotLayout::kTopMargin,
                      MatrixOrderPrepend);
  GdipSetWorldTransform(graphics.get(), plotTransform.get());
  return graphics;
}

// A line as a closed figure of its own.
void AddLineFigure(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  GdipAddPathLine(path, x1, y1, x2, y2);
  GdipClosePathFigure(path);
}

// Label texts: Arial 8, centred horizontally on a point and starting at its row.
class LabelFont {
 public:
  LabelFont() {
    GpFontFamily* family = nullptr;
    GdipCreateFontFamilyFromName(L"Arial", nullptr, &family);
    family_.reset(family);
    GpStringFormat* format = nullptr;
    GdipCreateStringFormat(0, LANG_NEUTRAL, &format);
    format_.reset(format);
    GdipSetStringFormatAlign(format_.get(), StringAlignmentCenter);
  }

  // The outlines of a text, centred horizontally on (u, v).
  void AddText(GpPath* path, const std::wstring& text, REAL u, REAL v) const {
    const RectF layout{u, v, 0, 0};
    GdipAddPathString(path, text.c_str(), static_cast<INT>(text.size()), family_.get(), FontStyleRegular,
                      kLabelEmSize, &layout, format_.get());
  }

 private:
  FontFamily family_;
  StringFormat format_;
};

// Frame, in plot coordinates: the top line, the left line one column left
// of the plot area, the right line at its right end.
void AddFrame(GpPath* framePath, const PlotGeometry& g) {
  const auto clientWidth = static_cast<REAL>(g.clientWidth), clientHeight = static_cast<REAL>(g.clientHeight);
  const auto width = static_cast<REAL>(g.plotWidth);
  AddLineFigure(framePath, 0, 0, clientWidth, 0);
  AddLineFigure(framePath, -1, PlotLayout::kTopMargin, -1, -clientHeight);
  AddLineFigure(framePath, width, 0, width, -clientHeight);
}

// Frequency ticks and their kHz labels, then the two unit texts, in label
// coordinates.
void AddFrequencyAxis(GpPath* gridPath, GpPath* textPath, const LabelFont& font, const PlotGeometry& g,
                      double nyquist) {
  using namespace PlotLayout;
  const int32_t tickSpacing = g.plotWidth / (kFrequencyTicks + 1);
  const std::array<std::wstring, 10> labels = FrequencyLabels(nyquist);
  for (int i = 1; i <= kFrequencyTicks; ++i) {
    const auto u = static_cast<REAL>(i * tickSpacing);
    font.AddText(textPath, labels[i - 1], u, kFrequencyLabelRow);
    AddLineFigure(gridPath, u, 1, u, static_cast<REAL>(g.plotHeight));
  }
  font.AddText(textPath, L"kHz", static_cast<REAL>(g.clientWidth) - kFrequencyUnitFromRight,
               kFrequencyLabelRow);
  font.AddText(textPath, L"dB", kLevelLabelColumn, kUnitLabelRow);
}

// Level lines and their dB labels at the rows that curve points of the same
// dB value have.
void AddLevelAxis(GpPath* gridPath, GpPath* textPath, const LabelFont& font, const PlotGeometry& g,
                  const std::array<LevelLine, 9>& levels) {
  for (const LevelLine& level : levels) {
    if (!level.drawable) continue;
    font.AddText(textPath, PlotLabelText(level.value), PlotLayout::kLevelLabelColumn, -level.position);
    AddLineFigure(gridPath, 0, -level.position, static_cast<REAL>(g.plotWidth), -level.position);
  }
}

}  // namespace

PlotBackgroundKey BackgroundKeyOf(double nyquist, const PlotScale& scale) {
  return PlotBackgroundKey{nyquist, LevelLines(scale)};
}

bool SameBackground(const PlotBackgroundKey& a, const PlotBackgroundKey& b) {
  // Bit for bit, so that NaN values and signed zeros compare as drawn.
  const auto same = [](double x, double y) {
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
  };
  if (!same(a.nyquist, b.nyquist)) return false;
  for (size_t j = 0; j < a.levels.size(); ++j) {
    const LevelLine &p = a.levels[j], &q = b.levels[j];
    if (p.drawable != q.drawable || !same(p.value, q.value) ||
        std::bit_cast<uint32_t>(p.position) != std::bit_cast<uint32_t>(q.position))
      return false;
  }
  return true;
}

void DrawPlotBackground(HDC surface, const PlotGeometry& geometry, const PlotBackgroundKey& key) {
  const Graphics graphics = PlotGraphics(surface);
  const Pen framePen = MakePen(kFrameColour), gridPen = MakePen(kGridColour), textPen = MakePen(kTextColour);
  const Path framePath = MakePath(), gridPath = MakePath(), textPath = MakePath();
  const LabelFont font;
  AddFrame(framePath.get(), geometry);
  AddFrequencyAxis(gridPath.get(), textPath.get(), font, geometry, key.nyquist);
  AddLevelAxis(gridPath.get(), textPath.get(), font, geometry, key.levels);

  GdipGraphicsClear(graphics.get(), kClearColour);
  GdipSetSmoothingMode(graphics.get(), SmoothingModeAntiAlias);
  // Grid and glyph outlines in label coordinates, inside a container that
  // restores the plot coordinates for the frame.
  GraphicsContainer container = 0;
  GdipBeginContainer2(graphics.get(), &container);
  GdipSetSmoothingMode(graphics.get(), SmoothingModeAntiAlias);
  const Matrix labelTransform = MakeFlip();
  GdipSetWorldTransform(graphics.get(), labelTransform.get());
  GdipDrawPath(graphics.get(), gridPen.get(), gridPath.get());
  GdipDrawPath(graphics.get(), textPen.get(), textPath.get());
  GdipEndContainer(graphics.get(), container);
  GdipDrawPath(graphics.get(), framePen.get(), framePath.get());
}

void DrawPlotCurve(HDC surface, const std::vector<PlotPoint>& points) {
  const Graphics graphics = PlotGraphics(surface);
  GdipSetSmoothingMode(graphics.get(), SmoothingModeAntiAlias);
  const Pen curvePen = MakePen(kCurveColour);
  std::vector<GpPoint> curve;
  curve.reserve(points.size());
  for (const PlotPoint& point : points) curve.push_back({point.x, point.y});
  // A cardinal spline of tension 0: straight segments from point to point.
  GdipDrawCurve2I(graphics.get(), curvePen.get(), curve.data(), static_cast<INT>(curve.size()), 0);
}
