#include "ui/Graph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "ui/PlotLabels.h"

namespace {

constexpr COLORREF kBackgroundColour = RGB(130, 130, 130);
constexpr ARGB kClearColour = 0xFF828282;  // the same grey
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

// A line as a closed figure of its own.
void AddLineFigure(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  GdipAddPathLine(path, x1, y1, x2, y2);
  GdipClosePathFigure(path);
}

// The outlines of a text, centred horizontally on (x, y) and starting at row y.
void AddText(GpPath* path, const std::wstring& text, const GpFontFamily* family, const GpStringFormat* format,
             REAL x, REAL y) {
  const RectF layout{x, y, 0, 0};
  GdipAddPathString(path, text.c_str(), static_cast<INT>(text.size()), family, FontStyleRegular, kLabelEmSize,
                    &layout, format);
}

}  // namespace

Graph::Graph(CWnd* parentDialog, int left, int top, int right, int bottom, double rate)
    : parentDialog_(parentDialog), nyquist_(rate * 0.5) {
  const RECT rect{left, top, right, bottom};
  // WM_CREATE runs inside Create and prepares the surface.
  Create(nullptr, "GRF", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parentDialog, kControlId);
  if (m_hWnd != nullptr) {
    GetClientRect(&clientRect_);
    plotWidth_ = clientRect_.right - clientRect_.left - 50;
    plotHeight_ = clientRect_.bottom - clientRect_.top - 20;
  }
  GdiplusStartup(&gdiplusToken_, &startupInput_, nullptr);
}

Graph::~Graph() {
  if (surface_ != nullptr) DeleteDC(surface_);
  if (surfaceBitmap_ != nullptr) DeleteObject(surfaceBitmap_);
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  scale_.points.clear();
  GdiplusShutdown(gdiplusToken_);
  // The window itself is destroyed by the CWnd part.
}

LRESULT Graph::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(wParam, lParam);
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT Graph::OnCreate(WPARAM, LPARAM) {
  if (Default() == -1) return -1;
  GetClientRect(&clientRect_);
  const int width = clientRect_.right - clientRect_.left;
  const int height = clientRect_.bottom - clientRect_.top;
  plotWidth_ = width - 50;
  plotHeight_ = height - 20;

  HDC windowDc = ::GetDC(m_hWnd);
  surface_ = CreateCompatibleDC(windowDc);
  surfaceBitmap_ = CreateCompatibleBitmap(windowDc, width, height);
  SelectObject(surface_, surfaceBitmap_);
  ::ReleaseDC(m_hWnd, windowDc);

  backgroundBrush_ = CreateSolidBrush(kBackgroundColour);
  FillRect(surface_, &clientRect_, backgroundBrush_);
  scale_.points.clear();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

void Graph::OnPaint() {
  PAINTSTRUCT paint;
  HDC windowDc = ::BeginPaint(m_hWnd, &paint);
  BitBlt(windowDc, 0, 0, clientRect_.right - clientRect_.left, clientRect_.bottom - clientRect_.top, surface_, 0, 0,
         SRCCOPY);
  ::EndPaint(m_hWnd, &paint);
}

void Graph::SetSampleRate(int32_t rate) {
  nyquist_ = static_cast<double>(rate / 2);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void Graph::ShowImpulseResponse(const double* values, int32_t count) {
  std::vector<double> db = MagnitudeFromImpulse(values, count, plotWidth_);
  SetMagnitude(static_cast<int32_t>(db.size()), db.data());
}

void Graph::SetMagnitude(int32_t count, double* dbValues) {
  ScaleMagnitude(scale_, count, dbValues, plotWidth_, plotHeight_);
  DrawPlot();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void Graph::DrawPlot() {
  GpGraphics* rawGraphics = nullptr;
  GdipCreateFromHDC(surface_, &rawGraphics);
  const Graphics graphics(rawGraphics);

  // Plot coordinates: x to the right from column 30, y upwards from row 20.
  GpMatrix* rawMatrix = nullptr;
  GdipCreateMatrix2(1, 0, 0, -1, 0, 0, &rawMatrix);
  const Matrix plotTransform(rawMatrix);
  GdipTranslateMatrix(plotTransform.get(), 30, -20, MatrixOrderPrepend);
  GdipSetWorldTransform(graphics.get(), plotTransform.get());

  const Pen framePen = MakePen(kFrameColour), curvePen = MakePen(kCurveColour), gridPen = MakePen(kGridColour),
            textPen = MakePen(kTextColour);
  const Path framePath = MakePath(), gridPath = MakePath(), textPath = MakePath();

  GpFontFamily* rawFamily = nullptr;
  GdipCreateFontFamilyFromName(L"Arial", nullptr, &rawFamily);
  const FontFamily family(rawFamily);
  GpStringFormat* rawFormat = nullptr;
  GdipCreateStringFormat(0, LANG_NEUTRAL, &rawFormat);
  const StringFormat format(rawFormat);
  GdipSetStringFormatAlign(format.get(), StringAlignmentCenter);

  // Frame, in plot coordinates: the top line, the left line one column left
  // of the plot area, the right line at its right end.
  const auto clientWidth = static_cast<REAL>(clientRect_.right - clientRect_.left);
  const auto clientHeight = static_cast<REAL>(clientRect_.bottom - clientRect_.top);
  const auto width = static_cast<REAL>(plotWidth_), height = static_cast<REAL>(plotHeight_);
  AddLineFigure(framePath.get(), 0, 0, clientWidth, 0);
  AddLineFigure(framePath.get(), -1, 20, -1, -clientHeight);
  AddLineFigure(framePath.get(), width, 0, width, -clientHeight);

  // Frequency ticks and labels, in label coordinates (y downwards from row 20).
  const int32_t tickSpacing = plotWidth_ / 11;
  const std::array<std::wstring, 10> frequencyLabels = FrequencyLabels(nyquist_);
  for (int i = 1; i <= 10; ++i) {
    const auto u = static_cast<REAL>(i * tickSpacing);
    AddText(textPath.get(), frequencyLabels[i - 1], family.get(), format.get(), u, -13);
    AddLineFigure(gridPath.get(), u, 1, u, height);
  }
  AddText(textPath.get(), L"kHz", family.get(), format.get(), clientWidth - 40, -13);
  AddText(textPath.get(), L"dB", family.get(), format.get(), -18, -15);

  // Level lines at the rows that curve points of the same dB value have.
  for (const LevelLine& level : LevelLines(scale_)) {
    if (!level.drawable) continue;
    AddText(textPath.get(), PlotLabelText(level.value), family.get(), format.get(), -18, -level.position);
    AddLineFigure(gridPath.get(), 0, -level.position, width, -level.position);
  }

  GdipGraphicsClear(graphics.get(), kClearColour);
  GdipSetSmoothingMode(graphics.get(), SmoothingModeAntiAlias);
  GraphicsContainer container = 0;
  GdipBeginContainer2(graphics.get(), &container);
  GdipSetSmoothingMode(graphics.get(), SmoothingModeAntiAlias);
  GdipCreateMatrix2(1, 0, 0, -1, 0, 0, &rawMatrix);
  const Matrix labelTransform(rawMatrix);
  GdipSetWorldTransform(graphics.get(), labelTransform.get());
  GdipDrawPath(graphics.get(), gridPen.get(), gridPath.get());
  GdipDrawPath(graphics.get(), textPen.get(), textPath.get());
  GdipEndContainer(graphics.get(), container);
  GdipDrawPath(graphics.get(), framePen.get(), framePath.get());

  std::vector<GpPoint> curve;
  curve.reserve(scale_.points.size());
  for (const PlotPoint& point : scale_.points) curve.push_back({point.x, point.y});
  GdipDrawCurve2I(graphics.get(), curvePen.get(), curve.data(), static_cast<INT>(curve.size()), 0);
}
