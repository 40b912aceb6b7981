// A thread's connection to an X display and the X windows that show the
// thread's top-level windows.
//
// Drawing: every window is painted off-screen as before; when the thread's
// loop has nothing left to do, each top-level window's client area is
// composed into an image, compared with what its X window shows, and only a
// changed picture (or an exposed window) is copied to the X window as one
// image (XPutImage) of the rows that changed. Composition is cheap beside the copy to the server, and
// a loop that only moved the focus or posted messages sends nothing.
#include "platform/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Render.h"
#include "platform/SysColors.h"
#include "platform/WindowObject.h"

namespace {

thread_local std::unique_ptr<X11Connection> threadConnection;
thread_local std::string threadDisplayError;

// Xlib reports protocol errors to one handler for the whole process. Ours
// swallows the errors of our own connections (a request on a window whose
// embedding parent the host has just destroyed) instead of ending the
// process, and hands every other connection's errors to the handler that
// was there before.
struct ErrorRouting {
  std::mutex lock;
  std::set<::Display*> ours;
  XErrorHandler previous = nullptr;
};

ErrorRouting& Routing() {
  static ErrorRouting routing;
  return routing;
}

int RouteError(::Display* display, XErrorEvent* error) {
  XErrorHandler previous = nullptr;
  {
    auto& routing = Routing();
    const std::lock_guard<std::mutex> guard(routing.lock);
    if (routing.ours.count(display) != 0) return 0;
    previous = routing.previous;
  }
  return previous != nullptr ? previous(display, error) : 0;
}

void Adopt(::Display* display) {
  static std::once_flag installed;
  std::call_once(installed, [] {
    XErrorHandler previous = XSetErrorHandler(RouteError);
    const std::lock_guard<std::mutex> guard(Routing().lock);
    Routing().previous = previous;
  });
  const std::lock_guard<std::mutex> guard(Routing().lock);
  Routing().ours.insert(display);
}

void Abandon(::Display* display) {
  const std::lock_guard<std::mutex> guard(Routing().lock);
  Routing().ours.erase(display);
}

unsigned long PixelOf(COLORREF color) {
  return (static_cast<unsigned long>(GetRValue(color)) << 16) |
         (static_cast<unsigned long>(GetGValue(color)) << 8) | GetBValue(color);
}

// A true-colour pixel value from 16-bit channels by the visual's masks.
unsigned long PixelOfVisual(const Visual* visual, const XColor& color) {
  const auto channel = [](unsigned long mask, unsigned short value) {
    if (mask == 0) return 0UL;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1UL) != 0) ++bits;
    return (static_cast<unsigned long>(value) >> (16 - bits)) << shift;
  };
  return channel(visual->red_mask, color.red) | channel(visual->green_mask, color.green) |
         channel(visual->blue_mask, color.blue);
}

// The rows [first, last) in which two pictures of one size differ: all of
// them when there is no previous picture or its size differs, none (first
// == last) when they are equal.
struct RowRange {
  int first = 0, last = 0;
};
RowRange ChangedRows(cairo_surface_t* next, cairo_surface_t* shown) {
  cairo_surface_flush(next);
  const int height = cairo_image_surface_get_height(next);
  const int stride = cairo_image_surface_get_stride(next);
  if (shown == nullptr || cairo_image_surface_get_height(shown) != height ||
      cairo_image_surface_get_stride(shown) != stride)
    return RowRange{0, height};
  cairo_surface_flush(shown);
  const unsigned char* a = cairo_image_surface_get_data(next);
  const unsigned char* b = cairo_image_surface_get_data(shown);
  const auto rowDiffers = [&](int y) {
    const ptrdiff_t at = static_cast<ptrdiff_t>(y) * stride;
    return std::memcmp(a + at, b + at, static_cast<size_t>(stride)) != 0;
  };
  RowRange range{0, height};
  while (range.first < height && !rowDiffers(range.first)) ++range.first;
  if (range.first == height) return RowRange{height, height};
  while (range.last > range.first && !rowDiffers(range.last - 1)) --range.last;
  return range;
}

void DropSurface(cairo_surface_t*& surface) {
  if (surface != nullptr) cairo_surface_destroy(surface);
  surface = nullptr;
}

}  // namespace

X11Connection* ThreadConnection() { return threadConnection.get(); }

std::unique_ptr<X11Connection> X11Connection::Open(const char* name, std::string& error) {
  const char* shown = name != nullptr && *name != '\0' ? name : std::getenv("DISPLAY");
  if (shown == nullptr || *shown == '\0') {
    error = "no display: DISPLAY is not set";
    return nullptr;
  }
  // Several window threads (two plugin UIs on threads of their own) each
  // open a connection: Xlib's process-wide state must be locked. (Xlib 1.8
  // does this by itself; asking again changes nothing.)
  static std::once_flag threadsEnabled;
  std::call_once(threadsEnabled, [] { XInitThreads(); });
  ::Display* display = XOpenDisplay(shown);
  if (display == nullptr) {
    error = std::string("cannot open display ") + shown;
    return nullptr;
  }
  Adopt(display);
  return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(::Display* display) : display_(display) {
  wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  wmDeleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
  utf8String_ = XInternAtom(display_, "UTF8_STRING", False);
}

X11Connection::~X11Connection() {
  for (auto& [window, record] : windows_) Forget(record, true);
  windows_.clear();
  XCloseDisplay(display_);
  Abandon(display_);
}

int X11Connection::Descriptor() const { return ConnectionNumber(display_); }

const X11Window* X11Connection::Find(HWND window) const {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

HWND X11Connection::WindowOf(Window id) const {
  for (const auto& [window, record] : windows_)
    if (record.id == id && id != 0) return window;
  return nullptr;
}

void X11Connection::Forget(X11Window& record, bool destroy) {
  DropSurface(record.shown);
  DropSurface(record.composed);
  if (destroy && record.id != 0 && !record.lost) XDestroyWindow(display_, record.id);
  record.id = 0;
  record.mapped = false;
}

void X11Connection::FixSize(Window id, int width, int height) {
  // The dialogs have fixed sizes: the program resizes them, the user does
  // not. An embedding host reads the same hints (the base size as the size
  // it should give, the minimum as the least).
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PMinSize | PMaxSize | PBaseSize;
  hints->min_width = hints->max_width = hints->base_width = width;
  hints->min_height = hints->max_height = hints->base_height = height;
  XSetWMNormalHints(display_, id, hints);
  XFree(hints);
}

POINT X11Connection::CentredOver(Window owner, int width, int height) const {
  // A dialog of another window starts over its middle (a window manager may
  // place it anew); any other window at the top-left corner of the screen.
  XWindowAttributes attributes{};
  if (owner == 0 || XGetWindowAttributes(display_, owner, &attributes) == 0) return POINT{0, 0};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, owner, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return POINT{std::max(0, x + (attributes.width - width) / 2),
               std::max(0, y + (attributes.height - height) / 2)};
}

void X11Connection::Create(HWND window, X11Window& record, int width, int height) {
  const int screen = DefaultScreen(display_);
  const Window parent = record.parent != 0 ? record.parent : RootWindow(display_, screen);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = PixelOf(GetSysColor(COLOR_BTNFACE));
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask |
                          KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;
  if (record.transientFor == 0)
    if (const HWND__* w = WindowCore::Find(window); w != nullptr && w->owner != nullptr)
      if (const X11Window* owner = Find(w->owner); owner != nullptr) record.transientFor = owner->id;
  const POINT at = record.parent == 0 ? CentredOver(record.transientFor, width, height) : POINT{0, 0};
  record.id =
      XCreateWindow(display_, parent, at.x, at.y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                    0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  record.width = width;
  record.height = height;
  FixSize(record.id, width, height);
  if (record.parent == 0) {
    XSetWMProtocols(display_, record.id, &wmDeleteWindow_, 1);
    XWMHints* wm = XAllocWMHints();
    wm->flags = InputHint;
    wm->input = True;
    XSetWMHints(display_, record.id, wm);
    XFree(wm);
    XClassHint* cls = XAllocClassHint();
    char resName[] = "virelance", resClass[] = "Virelance";
    cls->res_name = resName;
    cls->res_class = resClass;
    XSetClassHint(display_, record.id, cls);
    XFree(cls);
  }
  if (record.transientFor != 0) XSetTransientForHint(display_, record.id, record.transientFor);
  record.title.clear();
}

void X11Connection::Resize(X11Window& record, int width, int height) {
  FixSize(record.id, width, height);
  XResizeWindow(display_, record.id, static_cast<unsigned>(width), static_cast<unsigned>(height));
  record.width = width;
  record.height = height;
  DropSurface(record.shown);
  record.exposed = true;
}

void X11Connection::Show(HWND window, X11Window& record) {
  if (record.composed == nullptr)
    record.composed = cairo_image_surface_create(CAIRO_FORMAT_RGB24, record.width, record.height);
  cairo_t* cr = cairo_create(record.composed);
  RenderClientInto(cr, window);
  cairo_destroy(cr);
  // Only the rows that changed go to the server (a field, the plot); an
  // exposed window gets all of them.
  const RowRange rows =
      record.exposed ? RowRange{0, record.height} : ChangedRows(record.composed, record.shown);
  if (rows.first == rows.last) return;
  PutPicture(record.id, record.composed, rows.first, rows.last);
  std::swap(record.composed, record.shown);
  record.exposed = false;
}

void X11Connection::PutPicture(Window id, cairo_surface_t* picture, int firstRow, int lastRow) {
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  auto* data = reinterpret_cast<char*>(cairo_image_surface_get_data(picture));
  const int screen = DefaultScreen(display_);
  Visual* visual = DefaultVisual(display_, screen);
  const int depth = DefaultDepth(display_, screen);
  // Cairo's RGB24 pixels are 32-bit 0x00RRGGBB words, which is the layout
  // of the usual 24-bit true-colour visual: the picture goes as it is.
  const bool sameLayout = depth == 24 && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                          visual->blue_mask == 0xFF;
  XImage* image = sameLayout
                      ? XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, stride)
                      : XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return;
  std::vector<char> converted;
  if (!sameLayout) {
    // Any other visual: each pixel through Xlib's own conversion.
    converted.resize(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height));
    image->data = converted.data();
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        const uint32_t rgb = row[x];
        XColor color{};
        color.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
        color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
        color.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
        XPutPixel(image, x, y, PixelOfVisual(visual, color));
      }
    }
  }
  XPutImage(display_, id, DefaultGC(display_, screen), image, 0, firstRow, 0, firstRow,
            static_cast<unsigned>(width), static_cast<unsigned>(lastRow - firstRow));
  image->data = nullptr;  // the pixels belong to the picture or to `converted`
  XDestroyImage(image);
}

void X11Connection::Sync(HWND window, X11Window& record) {
  if (record.lost) return;
  const bool visible = IsWindowVisible(window) != FALSE;
  if (!visible && record.id == 0) return;
  RECT client{};
  GetClientRect(window, &client);
  const int width = std::max<LONG>(1, client.right), height = std::max<LONG>(1, client.bottom);
  if (record.id == 0) Create(window, record, width, height);
  if (width != record.width || height != record.height) Resize(record, width, height);
  if (record.parent == 0) {
    char text[512] = {};
    GetWindowText(window, text, sizeof text);
    if (record.title != text) {
      record.title = text;
      XStoreName(display_, record.id, text);
      XChangeProperty(display_, record.id, netWmName_, utf8String_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    }
  }
  if (visible && !record.mapped) {
    XMapWindow(display_, record.id);
    record.mapped = true;
    record.exposed = true;
  } else if (!visible && record.mapped) {
    XUnmapWindow(display_, record.id);
    record.mapped = false;
  }
  if (visible) Show(window, record);
}

void X11Connection::Refresh() {
  const auto thread = CurrentWindowThread();
  for (HWND window : WindowCore::ThreadTopLevelWindows(thread)) Sync(window, windows_[window]);
  // A record whose window is gone (or whose handle now names another
  // thread's new window) loses its X window.
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (WindowCore::ThreadOf(it->first) == thread) {
      ++it;
      continue;
    }
    Forget(it->second, true);
    it = windows_.erase(it);
  }
  XFlush(display_);
}

bool X11Connection::DeliverOne() {
  if (XPending(display_) == 0) return false;
  XEvent event;
  XNextEvent(display_, &event);
  Deliver(event);
  return true;
}

// ---- The public calls ---------------------------------------------------------

bool ConnectDisplay(const char* name) {
  if (threadConnection != nullptr) {
    ++threadConnection->users;
    return true;
  }
  threadDisplayError.clear();
  threadConnection = X11Connection::Open(name, threadDisplayError);
  if (threadConnection == nullptr) return false;
  WindowCore::SetThreadEventSource(threadConnection.get());
  return true;
}

void DisconnectDisplay() {
  if (threadConnection == nullptr || --threadConnection->users > 0) return;
  WindowCore::SetThreadEventSource(nullptr);
  threadConnection.reset();
}

bool IsDisplayConnected() { return threadConnection != nullptr; }
const char* DisplayError() { return threadDisplayError.c_str(); }

namespace {

// A top-level window of the calling thread that has no X window yet.
X11Window* NewTopLevelRecord(HWND window) {
  X11Connection* connection = ThreadConnection();
  if (connection == nullptr || WindowCore::ThreadOf(window) != CurrentWindowThread()) return nullptr;
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || w->parent != nullptr) return nullptr;
  return &connection->RecordOf(window);
}

}  // namespace

BOOL SetNativeParent(HWND window, NativeWindow parent) {
  X11Window* record = NewTopLevelRecord(window);
  if (record == nullptr || record->id != 0) return FALSE;
  record->parent = parent;
  return TRUE;
}

BOOL SetNativeTransientFor(HWND window, NativeWindow owner) {
  X11Window* record = NewTopLevelRecord(window);
  if (record == nullptr) return FALSE;
  record->transientFor = owner;
  if (record->id != 0) XSetTransientForHint(ThreadConnection()->Handle(), record->id, owner);
  return TRUE;
}

NativeWindow GetNativeTopLevel(NativeWindow window) {
  X11Connection* connection = ThreadConnection();
  if (connection == nullptr || window == 0) return 0;
  ::Display* display = connection->Handle();
  // The client's top-level window is the one a window manager marked with
  // WM_STATE; without a window manager, the ancestor just below the root
  // (a reparenting manager's frame would be that one otherwise).
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  Window current = window;
  for (;;) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, current, wmState, 0, 0, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success) {
      if (data != nullptr) XFree(data);
      if (type != None) return current;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    if (parent == 0 || parent == root) return current;
    current = parent;
  }
}

NativeWindow GetNativeWindow(HWND window) {
  const X11Connection* connection = ThreadConnection();
  if (connection == nullptr) return 0;
  const X11Window* record = connection->Find(window);
  return record != nullptr ? record->id : 0;
}

HWND GetNextThreadTopLevel(HWND previous) {
  bool passed = previous == nullptr;
  for (HWND window : WindowCore::ThreadTopLevelWindows(CurrentWindowThread())) {
    if (passed) return window;
    passed = window == previous;
  }
  return nullptr;
}

int ProcessDisplayEvents() {
  X11Connection* connection = ThreadConnection();
  int delivered = 0;
  for (;;) {
    PumpMessages();
    if (connection == nullptr) return delivered;
    if (connection->DeliverOne()) {
      ++delivered;
      continue;
    }
    connection->Refresh();
    if (GetQueuedMessageCount() == 0 && XPending(connection->Handle()) == 0) return delivered;
  }
}
