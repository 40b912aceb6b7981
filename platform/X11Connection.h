#pragma once
// Inside the window layer: one thread's connection to an X display, the X
// windows that show its top-level windows, and the translation of X events
// into the windows' messages.
#include <X11/Xlib.h>
#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Display.h"
#include "platform/NativeEvents.h"
#include "platform/Types.h"

// What the display shows of one top-level window.
struct X11Window {
  Window id = 0;
  Window parent = 0;        // the embedding parent; 0: a top-level X window
  Window transientFor = 0;  // set by the user of the platform, or from the window's owner
  bool mapped = false;
  bool lost = false;  // destroyed by the server (its parent went away): never made again
  bool exposed = false;
  int width = 0, height = 0;
  std::string title;
  cairo_surface_t* shown = nullptr;     // what the X window shows now
  cairo_surface_t* composed = nullptr;  // the next picture, compared with `shown`
};

// A key as the windows see it.
struct KeyInput {
  int virtualKey = 0;  // 0: a key the windows do not know
  char character = 0;  // 0: none
};
// The virtual key and character of an X key press.
KeyInput TranslateKey(XKeyEvent& event);

class X11Connection final : public WindowCore::NativeEventSource {
 public:
  // Null, with the reason in `error`, when the display cannot be opened.
  static std::unique_ptr<X11Connection> Open(const char* name, std::string& error);
  ~X11Connection() override;
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  bool DeliverOne() override;
  void Refresh() override;
  int Descriptor() const override;

  ::Display* Handle() const { return display_; }
  // The record of a top-level window (made on first use).
  X11Window& RecordOf(HWND window) { return windows_[window]; }
  const X11Window* Find(HWND window) const;
  int users = 1;  // the ConnectDisplay calls not yet given back

 private:
  explicit X11Connection(::Display* display);
  void Deliver(XEvent& event);
  HWND WindowOf(Window id) const;
  void Press(HWND top, const XButtonEvent& event);
  void Release(HWND top, const XButtonEvent& event);
  void Motion(HWND top, const XMotionEvent& event);
  void Key(HWND top, XKeyEvent& event, bool down);
  void Focus(HWND top, const XFocusChangeEvent& event);
  void Sync(HWND window, X11Window& record);
  void Create(HWND window, X11Window& record, int width, int height);
  void Resize(X11Window& record, int width, int height);
  // Where a top-level window of this size starts: centred over `owner` (0: none).
  POINT CentredOver(Window owner, int width, int height) const;
  // Tells the window manager (or the embedding host) the window's size is fixed.
  void FixSize(Window id, int width, int height);
  void Show(HWND window, X11Window& record);
  // Copies rows [firstRow, lastRow) of an RGB24 image surface to the X window.
  void PutPicture(Window id, cairo_surface_t* picture, int firstRow, int lastRow);
  void Forget(X11Window& record, bool destroy);

  ::Display* display_ = nullptr;
  Atom wmProtocols_ = 0, wmDeleteWindow_ = 0, netWmName_ = 0, utf8String_ = 0;
  std::map<HWND, X11Window> windows_;
  HWND pressed_ = nullptr;  // the window that took the button press: it gets the release
  struct PressRecord {
    HWND window = nullptr;
    Time time = 0;
    int x = 0, y = 0;
  };
  PressRecord lastPress_;  // for telling a double click
};

// The calling thread's connection, or null.
X11Connection* ThreadConnection();
