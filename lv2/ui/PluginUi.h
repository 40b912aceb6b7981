#pragma once
// The plugin's whole UI: one X window (the widget a host embeds) that holds
// the module's own dialog on the left, exactly as the module draws it, and
// the response view beside it. The view follows the ports as the dialog
// does, draws the spectra and peaks the plugin sends while the UI is open,
// and its handles write the ports: one write per completed drag, which the
// dialog then shows.
//
// Threads: everything runs on the host's UI thread. The view's window is
// served by an X connection of the UI's own; the dialog by the platform's.
#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "plugkit/DialogUi.h"
#include "lv2/ui/ResponseView.h"
#include "lv2/ui/SpectrumAnalyser.h"

struct PluginUiHost {
  std::string bundlePath;
  NativeWindow parent = 0;  // 0: the UI is a top-level window of its own
  double sampleRate = 48000.0;
  double scale = 0.0;     // the host's scale factor; 0 when it gives none
  uint32_t channels = 1;  // of the plugin the UI belongs to
  const LV2_URID_Map* map = nullptr;
  std::function<void(uint32_t, float)> writePort;
  // An atom to a port (the UI's messages to the plugin's control port).
  std::function<void(uint32_t, const LV2_Atom&)> writeAtom;
  std::function<void(int, int)> resize;
};

class PluginUi {
 public:
  static std::unique_ptr<PluginUi> Create(PluginUiHost host, std::string& error);
  ~PluginUi();
  PluginUi(const PluginUi&) = delete;
  PluginUi& operator=(const PluginUi&) = delete;

  NativeWindow Widget() const { return container_; }
  // A port's event from the host: control values (format 0) or the
  // plugin's atoms (format atom:eventTransfer).
  void PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer);
  // One round: the dialog, the view's events, new spectra, a redraw when
  // anything changed. 1 when the user closed a UI without a parent.
  int Idle();

 private:
  struct Uris {
    LV2_URID eventTransfer = 0, object = 0, on = 0, off = 0, block = 0, rate = 0, input = 0, output = 0,
             peakIn = 0, peakOut = 0, running = 0, vector = 0, floatType = 0, intType = 0;
  };
  explicit PluginUi(PluginUiHost host);
  bool OpenWindows(std::string& error);
  void SendTap(LV2_URID type);
  void TakeBlock(const LV2_Atom_Object& block);
  void HandleEvent(const union _XEvent& event);
  void Layout(int width, int height);
  void RequestSize();
  void Redraw();

  PluginUiHost host_;
  Uris uris_;
  struct _XDisplay* display_ = nullptr;
  unsigned long container_ = 0, viewWindow_ = 0;
  unsigned long deleteWindow_ = 0;
  std::unique_ptr<DialogUi> dialog_;
  int dialogWidth_ = 0, dialogHeight_ = 0;
  int width_ = 0, height_ = 0;          // the container's
  int viewWidth_ = 0, viewHeight_ = 0;  // device pixels
  ResponseView view_;
  SpectrumAnalyser input_, output_;
  cairo_surface_t* picture_ = nullptr;  // the view's picture, drawn off-screen
  cairo_surface_t* window_ = nullptr;   // the view's X window
  bool dirty_ = true;
  bool closed_ = false;
};
