#pragma once
// The UI's response view: on a logarithmic frequency axis from 10 Hz (lower
// when an edge needs it) to half the rate, with 0 dB at the pass band, the
// realised response of the filter the plugin runs over the live input and
// output spectra, the specification's tolerance regions shaded, handles on
// the edges and levels, input and output peak meters, and the filter's
// family, type, order and status, and why a refused specification was
// refused. It draws into any Cairo context at any scale (the live window
// and the off-screen render are the same picture).
#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/report/PlotCanvas.h"
#include "plugkit/Controls.h"
#include "lv2/ui/EdgeHandles.h"

// The view's size at 100 %, in pixels, as the UI first asks for it.
constexpr int kViewWidth = 600, kViewHeight = 268;

// `text` in lines no wider than `width` as `widthOf` measures them: each
// "; "-separated clause on a line of its own, broken between words where it
// is wider (a single word wider than `width` keeps its own line whole).
std::vector<std::string> WrapClauses(const std::string& text, double width,
                                     const std::function<double(const std::string&)>& widthOf);

struct SpectrumLevels {
  const std::vector<float>* levels = nullptr;  // dB per bin, bin k at k * binHz
  double binHz = 0.0;
};

class ResponseView {
 public:
  ResponseView();
  ~ResponseView();
  ResponseView(const ResponseView&) = delete;
  ResponseView& operator=(const ResponseView&) = delete;

  // What the host's ports say, and the rate the plugin runs at.
  void SetPort(uint32_t port, float value);
  const ControlValues& Ports() const { return ports_; }
  void SetRate(double rate);
  double Rate() const { return rate_; }
  // The controls of the filter in service, as the plugin reports them.
  void SetRunning(const ControlValues& running);
  void SetSpectra(SpectrumLevels input, SpectrumLevels output);
  // Block peaks (linear); the meters hold the highest and fall back slowly.
  void AddPeaks(float input, float output);
  // True while a meter still shows something (it needs drawing).
  bool FallMeters();
  void SetScale(double scale) { scale_ = scale > 0.0 ? scale : 1.0; }
  double Scale() const { return scale_; }

  // The picture, `width` by `height` device pixels.
  void Draw(cairo_t* cr, int width, int height);

  // Handles and dragging, in device pixels of a view of that size.
  void SetSize(int width, int height);
  // The handle's port under the point, if any.
  std::optional<uint32_t> HandleAt(double x, double y) const;
  void SetHover(std::optional<uint32_t> port) { hover_ = port; }
  // A drag of the handle taken at (x, y); the handle moves with the pointer
  // from where it was, once the pointer has moved.
  void BeginDrag(uint32_t port, double x, double y);
  // Moves the dragged handle toward the point, within its limits. With
  // `fine` (Shift held) the pointer's moves count a tenth, for the small
  // steps a level's ripple needs.
  void DragTo(double x, double y, bool fine = false);
  // Ends the drag: the port and its new value when it moved.
  std::optional<std::pair<uint32_t, float>> EndDrag();
  bool Dragging() const { return drag_.has_value(); }

  // The status line as shown: "Butterworth low-pass, order 15" and the status.
  std::string Title() const;
  std::string StatusLine() const;
  // Why the typed specification was refused, as the design library says it;
  // empty when it designs or names no filter at all.
  std::string Reason() const;
  // Device x of a frequency and y of a level in the current layout.
  double XOf(double hz) const;
  double YOf(double db) const;

 private:
  struct Drag {
    uint32_t port;
    ControlValues preview;
    Axis levels;              // the level axis stays put while a handle moves
    double fromX, fromY;      // where the pointer took it, device pixels
    double handleX, handleY;  // where the handle is, moved by the pointer's moves
    double lastX, lastY;      // the pointer's last place
    bool moved = false;
  };
  struct Design {
    ControlValues controls;
    double rate = 0.0;
    virelance::Filter filter;
  };
  const ControlValues& Shown() const { return drag_ ? drag_->preview : ports_; }
  Panel Layout() const;  // in logical units
  Axis LevelAxis() const;
  void Redesign();
  void UpdateCurve(const Panel& panel);
  void DrawGrid(PlotCanvas& canvas, const Panel& panel);
  // Straight into the frame's pixels, one device column at a time: an
  // outline that turns at every column costs Cairo's rasteriser most of a
  // frame, this a few microseconds.
  void FillSpectrum(const Panel& panel, const SpectrumLevels& s, Rgb colour, double alpha);
  void DrawHandles(cairo_t* cr, const Panel& panel);
  void DrawMeters(PlotCanvas& canvas, const Panel& panel);
  void DrawTitle(PlotCanvas& canvas);
  void DrawReason(PlotCanvas& canvas, const Panel& panel);

  ControlValues ports_;
  double rate_ = 48000.0;
  std::optional<ControlValues> reported_;  // what the plugin said it runs
  Design typed_;                           // the ports' own design (status, order)
  std::optional<Design> running_;          // the filter in service
  SpectrumLevels input_, output_;
  float peakIn_ = 0.0f, peakOut_ = 0.0f;  // dBFS held by the meters, as linear
  double scale_ = 1.0;
  int width_ = 0, height_ = 0;  // device pixels
  std::optional<uint32_t> hover_;
  std::optional<Drag> drag_;
  // The curve at one point per logical column, recomputed when the running
  // filter or the layout changes.
  std::vector<double> curveHz_, curveDb_;
  uint64_t designSerial_ = 0, curveSerial_ = ~0ull;
  // What changes only with the specification, the design or the size,
  // drawn once for many frames: the grid with its labels, the tolerance
  // regions and the title below the spectra; the curve and the frame above.
  struct Layers {
    cairo_surface_t* below = nullptr;
    cairo_surface_t* above = nullptr;
    std::string key;
  };
  std::string LayersKey() const;
  void DrawLayers(const Panel& panel, int width, int height);
  Layers layers_;
  cairo_surface_t* frame_ = nullptr;  // the picture being composed
  Axis curveAxis_{};
  double curveWidth_ = 0.0;
};
