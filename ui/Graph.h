#pragma once
// The plot window of the property dialog: the magnitude response of the
// current design on a grey panel with a kHz axis, a dB axis, grid lines and
// the curve. It keeps a complete picture of itself in an off-screen surface
// that painting only copies. A new response is drawn at once while the
// window can be seen; otherwise it is drawn when the window is next painted
// or its surface is read, from the response and the rate it arrived with, so
// the pixels are the same either way. The panel, frame, grid and labels are
// kept in a second surface and redrawn only when the rate or the level
// lines change; each response draws only its curve over a copy of them.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Afx.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"
#include "response/PlotScale.h"
#include "ui/PlotPicture.h"

class Graph : public CWnd {
 public:
  // Creates the child window "GRF" (WS_CHILD | WS_VISIBLE | WS_BORDER, id
  // 123456) in the given rectangle of the parent's client area, then starts
  // the 2-D graphics for this window. `rate` is the sampling rate in Hz; the
  // frequency axis ends at rate / 2.
  Graph(CWnd* parentDialog, int left, int top, int right, int bottom, double rate);
  ~Graph() override;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // Sets the end of the frequency axis to rate div 2 and repaints; the
  // picture itself changes only with the next response.
  void SetSampleRate(int32_t rate);
  // Plots the magnitude of the impulse response values[0..count-1]; the
  // values are read during the call only.
  void ShowImpulseResponse(const double* values, int32_t count);
  // Scales count dB values (rescaled in place) into the curve, draws (now,
  // or when next looked at) and repaints.
  void SetMagnitude(int32_t count, double* dbValues);
  // Renders frame, labels, grid and curve of the latest response into the
  // surface.
  void DrawPlot();

  // The state the picture is drawn from, for inspection.
  const PlotScale& Scale() const;
  // The off-screen picture, brought up to date first.
  HDC Surface();
  // True while a response waits to be drawn.
  bool DrawingOwed() const { return drawingOwed_; }
  int32_t PlotWidth() const { return plotWidth_; }
  int32_t PlotHeight() const { return plotHeight_; }
  double Nyquist() const { return nyquist_; }
  static constexpr UINT kControlId = 123456;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void DrawOwedPicture();
  // A new response is in: drawn now when visible, else when looked at.
  void ResponseArrived();
  PlotGeometry Geometry() const;

  GdiplusStartupInput startupInput_;
  ULONG_PTR gdiplusToken_ = 0;
  HDC surface_ = nullptr;
  HBITMAP surfaceBitmap_ = nullptr;
  HBRUSH backgroundBrush_ = nullptr;
  HDC backgroundSurface_ = nullptr;  // panel, frame, grid and labels of backgroundKey_
  HBITMAP backgroundBitmap_ = nullptr;
  std::optional<PlotBackgroundKey> backgroundKey_;
  // The grey fill of a new surface, done when the surface is first painted
  // or looked at (an unseen plot's pixels then cost nothing).
  bool fillOwed_ = false;
  bool drawingOwed_ = false;
  double responseNyquist_ = 0;  // the axis end when the latest response arrived
  // The curve's scale, worked out from owedImpulse_ when magnitudeOwed_.
  mutable PlotScale scale_;
  mutable bool magnitudeOwed_ = false;
  std::vector<double> owedImpulse_;
  int32_t plotWidth_ = 0;
  int32_t plotHeight_ = 0;
  RECT clientRect_{};
  double nyquist_;
};
