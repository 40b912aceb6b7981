#pragma once
// The plot window of the property dialog: the magnitude response of the
// current design on a grey panel with a kHz axis, a dB axis, grid lines and
// the curve. It keeps a complete picture of itself in an off-screen surface;
// drawing happens only when a new response arrives, painting only copies it.
#include <cstdint>

#include "platform/Afx.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"
#include "response/PlotScale.h"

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
  // Scales count dB values (rescaled in place) into the curve, draws and repaints.
  void SetMagnitude(int32_t count, double* dbValues);
  // Renders frame, labels, grid and curve into the surface.
  void DrawPlot();

  // The state the picture is drawn from, for inspection.
  const PlotScale& Scale() const { return scale_; }
  HDC Surface() const { return surface_; }
  int32_t PlotWidth() const { return plotWidth_; }
  int32_t PlotHeight() const { return plotHeight_; }
  double Nyquist() const { return nyquist_; }
  static constexpr UINT kControlId = 123456;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void OnPaint();

  GdiplusStartupInput startupInput_;
  ULONG_PTR gdiplusToken_ = 0;
  CWnd* parentDialog_;
  HDC surface_ = nullptr;
  HBITMAP surfaceBitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;  // the memory DC's own 1 x 1 bitmap
  HBRUSH backgroundBrush_ = nullptr;
  PlotScale scale_;
  int32_t plotWidth_ = 0;
  int32_t plotHeight_ = 0;
  RECT clientRect_{};
  double nyquist_;
};
