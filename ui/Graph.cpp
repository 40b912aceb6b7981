/*
 * Keeps a finished picture of the plot in surface_ and puts off the costly work behind flags. A
 * new response, as impulse values or as dB values, sets drawingOwed_; DrawOwedPicture then does
 * what is outstanding, at once if the window is visible, or else on the next paint or Surface
 * call. DrawPlot lays the curve over a copy of backgroundSurface_, which is redrawn only when its
 * key changes. The surfaces are made in OnCreate at the client size and are not resized
 * afterwards.
 */
#include "ui/Graph.h"

#include <algorithm>

#include "platform/Window.h"

namespace {

constexpr COLORREF kBackgroundColour = RGB(130, 130, 130);

// A memory surface of the client's size, compatible with the window's.
void MakeSurface(HDC windowDc, int width, int height, HDC& surface, HBITMAP& bitmap) {
  surface = CreateCompatibleDC(windowDc);
  // The bitmap has to match the window's context, not the new memory context: that one starts with
  // a monochrome bitmap, and a bitmap made to match it would have no colours.
  bitmap = CreateCompatibleBitmap(windowDc, width, height);
  SelectObject(surface, bitmap);
}

}  // namespace

Graph::Graph(CWnd* parentDialog, int left, int top, int right, int bottom, double rate)
    : nyquist_(rate * 0.5) {
  const RECT rect{left, top, right, bottom};
  // WM_CREATE runs inside Create and prepares the surface.
  Create(nullptr, "GRF", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parentDialog, kControlId);
  if (m_hWnd != nullptr) {
    GetClientRect(&clientRect_);
    plotWidth_ = PlotLayout::PlotWidth(clientRect_.right - clientRect_.left);
    plotHeight_ = PlotLayout::PlotHeight(clientRect_.bottom - clientRect_.top);
  }
  // Starting after Create is early enough: the paint that OnCreate forces finds only fillOwed_
  // set, and FillRect is plain GDI. The plot drawing needs GDI+ running.
  GdiplusStartup(&gdiplusToken_, &startupInput_, nullptr);
}

Graph::~Graph() {
  // Each context goes before its bitmap, because a bitmap still selected into a context cannot be
  // deleted.
  if (surface_ != nullptr) DeleteDC(surface_);
  if (surfaceBitmap_ != nullptr) DeleteObject(surfaceBitmap_);
  if (backgroundSurface_ != nullptr) DeleteDC(backgroundSurface_);
  if (backgroundBitmap_ != nullptr) DeleteObject(backgroundBitmap_);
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
  plotWidth_ = PlotLayout::PlotWidth(width);
  plotHeight_ = PlotLayout::PlotHeight(height);

  HDC windowDc = ::GetDC(m_hWnd);
  MakeSurface(windowDc, width, height, surface_, surfaceBitmap_);
  MakeSurface(windowDc, width, height, backgroundSurface_, backgroundBitmap_);
  ::ReleaseDC(m_hWnd, windowDc);

  backgroundBrush_ = CreateSolidBrush(kBackgroundColour);
  fillOwed_ = true;
  scale_.points.clear();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

void Graph::OnPaint() {
  DrawOwedPicture();
  PAINTSTRUCT paint;
  HDC windowDc = ::BeginPaint(m_hWnd, &paint);
  BitBlt(windowDc, 0, 0, clientRect_.right - clientRect_.left, clientRect_.bottom - clientRect_.top, surface_,
         0, 0, SRCCOPY);
  ::EndPaint(m_hWnd, &paint);
}

void Graph::SetSampleRate(int32_t rate) {
  // Whole-number halving: 44101 gives 22050, not 22050.5.
  nyquist_ = static_cast<double>(rate / 2);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A null pointer or a negative count gives an empty response.
void Graph::ShowImpulseResponse(const double* values, int32_t count) {
  // The magnitude (a transform and a logarithm per bin) is worked out when
  // the curve is first drawn or its scale read: a plot nobody looks at (a
  // plugin instance's hidden dialog) costs a copy of the values per design.
  owedImpulse_.assign(values != nullptr ? values : nullptr,
                      values != nullptr ? values + std::max<int32_t>(count, 0) : nullptr);
  magnitudeOwed_ = true;
  ResponseArrived();
}

void Graph::SetMagnitude(int32_t count, double* dbValues) {
  // Drops an impulse still waiting; otherwise the next Scale call would overwrite these dB values
  // with the older response.
  magnitudeOwed_ = false;
  ScaleMagnitude(scale_, count, dbValues, plotWidth_, plotHeight_);
  ResponseArrived();
}

const PlotScale& Graph::Scale() const {
  if (magnitudeOwed_) {
    magnitudeOwed_ = false;
    std::vector<double> db =
        MagnitudeFromImpulse(owedImpulse_.data(), static_cast<int32_t>(owedImpulse_.size()), plotWidth_);
    ScaleMagnitude(scale_, static_cast<int32_t>(db.size()), db.data(), plotWidth_, plotHeight_);
  }
  return scale_;
}

void Graph::ResponseArrived() {
  // Saved so that a later rate change cannot relabel this response: one that arrives at 48000 Hz
  // keeps an axis end of 24000 even if SetSampleRate(44100) comes before the drawing.
  responseNyquist_ = nyquist_;
  drawingOwed_ = true;
  // Drawing a picture nobody sees would cost most of a redesign; it waits
  // for the next paint or look at the surface.
  if (IsWindowVisible()) DrawOwedPicture();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

HDC Graph::Surface() {
  DrawOwedPicture();
  return surface_;
}

void Graph::DrawOwedPicture() {
  if (fillOwed_) {
    fillOwed_ = false;
    FillRect(surface_, &clientRect_, backgroundBrush_);
  }
  if (drawingOwed_) DrawPlot();
}

PlotGeometry Graph::Geometry() const {
  return PlotGeometry{clientRect_.right - clientRect_.left, clientRect_.bottom - clientRect_.top, plotWidth_,
                      plotHeight_};
}

void Graph::DrawPlot() {
  drawingOwed_ = false;
  if (surface_ == nullptr || backgroundSurface_ == nullptr) return;
  const PlotGeometry geometry = Geometry();
  // Scale() also works out a waiting magnitude, so this line must come before scale_.points is
  // read for the curve below.
  const PlotBackgroundKey key = BackgroundKeyOf(responseNyquist_, Scale());
  if (!backgroundKey_ || !SameBackground(*backgroundKey_, key)) {
    DrawPlotBackground(backgroundSurface_, geometry, key);
    backgroundKey_ = key;
  }
  // Overwrites the whole client area of the surface, which removes the previous curve.
  BitBlt(surface_, 0, 0, geometry.clientWidth, geometry.clientHeight, backgroundSurface_, 0, 0, SRCCOPY);
  DrawPlotCurve(surface_, scale_.points);
}
