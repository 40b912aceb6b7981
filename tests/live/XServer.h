#pragma once
// A user at a private X server (XvfbServer.h): real input through the XTest
// extension (the server cannot tell it from a keyboard and a mouse), and
// screenshots read back from the server.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "XvfbServer.h"

// A connection of the test's own, acting as the user and the window manager.
class XUser {
 public:
  // The windows the test looks at belong to another connection, which may
  // create or destroy them at any moment: a request about a window that is
  // not (or no longer) there fails quietly and the test's condition is
  // simply not met yet.
  explicit XUser(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  }
  ~XUser() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XUser(const XUser&) = delete;
  XUser& operator=(const XUser&) = delete;

  bool Ready() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return display_ != nullptr && XTestQueryExtension(display_, &event, &error, &major, &minor);
  }
  ::Display* Handle() const { return display_; }

  // A window's position on the screen and its size.
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool viewable = false;
  };
  Geometry GeometryOf(Window window) const {
    Geometry g;
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(display_, window, &attributes) == 0) return g;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    g.viewable = attributes.map_state == IsViewable;
    return g;
  }

  void MoveTo(Window window, int x, int y) {
    const Geometry g = GeometryOf(window);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + x, g.y + y, 0);
    XSync(display_, False);
  }
  void Button(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, 0);
    XTestFakeButtonEvent(display_, button, False, 0);
    XSync(display_, False);
  }
  // Presses the left button at one point, moves with it held, releases at another.
  void Drag(Window window, int x1, int y1, int x2, int y2) {
    MoveTo(window, x1, y1);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XSync(display_, False);
    MoveTo(window, (x1 + x2) / 2, (y1 + y2) / 2);
    MoveTo(window, x2, y2);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XSync(display_, False);
  }
  void Click(Window window, int x, int y) {
    MoveTo(window, x, y);
    Button(1);
  }
  // Presses and releases a key by its symbol, with Control or Shift held
  // when asked.
  void Key(KeySym symbol, KeySym held = NoSymbol) {
    const KeyCode heldCode = held != NoSymbol ? XKeysymToKeycode(display_, held) : 0;
    if (heldCode != 0) XTestFakeKeyEvent(display_, heldCode, True, 0);
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    if (heldCode != 0) XTestFakeKeyEvent(display_, heldCode, False, 0);
    XSync(display_, False);
  }
  // Types text as a user at this keyboard would: each character's key, with
  // the modifiers its level needs held down, as the server's keyboard map
  // says (Shift for a capital or "_", another modifier for a symbol on a
  // third level). A character no key gives is not typed.
  void Type(const std::string& text) {
    XkbDescPtr keyboard = XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    XModifierKeymap* modifiers = XGetModifierMapping(display_);
    if (keyboard != nullptr && modifiers != nullptr) {
      // The keysyms of printable ASCII characters are their codes.
      for (const unsigned char c : text) {
        const Stroke stroke = StrokeFor(keyboard, c);
        if (stroke.code == 0) continue;
        const std::vector<KeyCode> held = ModifierKeys(modifiers, stroke.modifiers);
        for (const KeyCode k : held) XTestFakeKeyEvent(display_, k, True, 0);
        XTestFakeKeyEvent(display_, stroke.code, True, 0);
        XTestFakeKeyEvent(display_, stroke.code, False, 0);
        for (auto k = held.rbegin(); k != held.rend(); ++k) XTestFakeKeyEvent(display_, *k, False, 0);
      }
    }
    if (modifiers != nullptr) XFreeModifiermap(modifiers);
    if (keyboard != nullptr) XkbFreeKeyboard(keyboard, 0, True);
    XSync(display_, False);
  }
  // What a window manager sends when the user clicks a window's close box.
  void CloseBox(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
  }

  // The window's pixels as the server holds them, 0xRRGGBB, row by row.
  std::vector<uint32_t> Screenshot(Window window, int* width, int* height) {
    const Geometry g = GeometryOf(window);
    *width = g.width;
    *height = g.height;
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(g.width),
                              static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
  }

  // The viewable top-level window of the screen with this title, or 0.
  Window WindowTitled(const char* title) {
    for (Window w : WindowsOfClass("virelance")) {
      char* name = nullptr;
      const bool match = XFetchName(display_, w, &name) != 0 && name != nullptr && std::string(name) == title;
      if (name != nullptr) XFree(name);
      if (match && GeometryOf(w).viewable) return w;
    }
    return 0;
  }

  // The top-level windows of the screen with the given WM_CLASS name.
  std::vector<Window> WindowsOfClass(const char* resourceName) {
    std::vector<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
      return found;
    for (unsigned i = 0; i < count; ++i) {
      XClassHint hint{};
      if (XGetClassHint(display_, children[i], &hint) != 0) {
        if (hint.res_name != nullptr && std::string(hint.res_name) == resourceName)
          found.push_back(children[i]);
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

 private:
  // A key and the modifier mask that selects the level holding a symbol.
  struct Stroke {
    KeyCode code = 0;
    unsigned modifiers = 0;
  };
  // The first key of the keyboard's first group giving `symbol` at some level.
  static Stroke StrokeFor(XkbDescPtr keyboard, KeySym symbol) {
    for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
      if (XkbKeyNumGroups(keyboard, code) == 0) continue;
      const XkbKeyTypePtr type = XkbKeyKeyType(keyboard, code, 0);
      for (int level = 0; level < type->num_levels; ++level) {
        if (XkbKeySymEntry(keyboard, code, level, 0) != symbol) continue;
        if (level == 0) return {static_cast<KeyCode>(code), 0};
        for (int e = 0; e < type->map_count; ++e)
          if (type->map[e].active && type->map[e].level == level)
            return {static_cast<KeyCode>(code), type->map[e].mods.mask};
      }
    }
    return {};
  }
  // A key for each modifier of `mask` (Shift, Lock, Control, Mod1 to Mod5).
  static std::vector<KeyCode> ModifierKeys(const XModifierKeymap* map, unsigned mask) {
    std::vector<KeyCode> keys;
    for (int modifier = 0; modifier < 8; ++modifier) {
      if ((mask & (1u << modifier)) == 0) continue;
      for (int i = 0; i < map->max_keypermod; ++i) {
        const KeyCode k = map->modifiermap[modifier * map->max_keypermod + i];
        if (k != 0) {
          keys.push_back(k);
          break;
        }
      }
    }
    return keys;
  }

  ::Display* display_;
};

// Repeats `step` (which delivers what arrived) until `done` holds; false after
// five seconds. The short sleep only paces the test, not the product's loop.
inline bool Eventually(const std::function<void()>& step, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    step();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
