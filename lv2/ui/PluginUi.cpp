/*
 * Shows the plugin's dialog and the response view side by side in one X11 container window and
 * keeps both in step with the host. Create() opens the windows, builds the dialog inside them and
 * then asks the plugin for its signal blocks; the destructor calls that off first. Port values and
 * blocks come in through PortEvent(), and edits go out through the host's writePort, from the
 * dialog at once and from a dragged handle on release. Handlers only change state and set dirty_;
 * Idle(), which the host has to call repeatedly, handles X events, updates the spectra and redraws
 * at most once per call.
 */
#include "lv2/ui/PluginUi.h"

// Before the Xlib headers, whose Status macro would rename a port.
#include "lv2/PortTable.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <lv2/atom/util.h>
#include <lv2/ui/ui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "lv2/TapProtocol.h"

namespace {

// The scale the desktop asks for when the host says nothing: GTK's
// GDK_SCALE (the hosts built on GTK scale by it), else Xft.dpi over 96;
// 1 without a setting.
double DesktopScale(Display* display) {
  // atof() gives 0 for text that is no number, so an unreadable setting falls through to the next
  // source like a missing one.
  if (const char* gdk = std::getenv("GDK_SCALE"); gdk != nullptr && std::atof(gdk) > 0.0)
    return std::atof(gdk);
  const char* dpi = XGetDefault(display, "Xft", "dpi");
  // 96 dpi is scale 1, so 144 dpi gives 1.5.
  const double value = dpi != nullptr ? std::atof(dpi) / 96.0 : 1.0;
  return value > 0.0 ? value : 1.0;
}

// Xlib has one error handler per process. The errors of the views' own
// connections (a request about a window the host has destroyed first, say)
// are theirs to ignore; every other connection's go to the handler that was
// there before (the host's, the platform's), which Xlib's default would
// answer by ending the process.
struct ErrorRouting {
  // Guards both members below: UIs may open and close on different threads while an error arrives
  // on another.
  std::mutex lock;
  std::set<Display*> ours;
  XErrorHandler previous = nullptr;
};

// Created on first use, which the language makes safe against two threads arriving together, and
// shared by all UIs in the process.
ErrorRouting& Routing() {
  static ErrorRouting routing;
  return routing;
}

// Xlib ignores the returned value. The earlier handler is copied under the lock but called after
// its release, since the mutex is not recursive and a handler that led back here would block
// forever.
int RouteError(Display* display, XErrorEvent* error) {
  XErrorHandler previous = nullptr;
  {
    const std::lock_guard<std::mutex> guard(Routing().lock);
    if (Routing().ours.count(display) != 0) return 0;
    previous = Routing().previous;
  }
  return previous != nullptr ? previous(display, error) : 0;
}

// Makes a connection's errors ours; to be called before the first request that may fail.
void Adopt(Display* display) {
  static std::once_flag installed;
  // Once per process, however many UIs open: a second installation would get RouteError back as
  // the previous handler, and it would then call itself without end.
  std::call_once(installed, [] {
    const XErrorHandler previous = XSetErrorHandler(RouteError);
    const std::lock_guard<std::mutex> guard(Routing().lock);
    Routing().previous = previous;
  });
  const std::lock_guard<std::mutex> guard(Routing().lock);
  Routing().ours.insert(display);
}

// Uses the pointer just as a key, so it may be called after the connection is closed.
void Abandon(Display* display) {
  const std::lock_guard<std::mutex> guard(Routing().lock);
  Routing().ours.erase(display);
}

// Rounds to quarter steps and keeps the result from 1 to 4: 1.6 becomes 1.5, 0.5 becomes 1 and 6
// becomes 4.
double UsableScale(double scale) { return std::clamp(std::round(scale * 4.0) / 4.0, 1.0, 4.0); }

}  // namespace

// The rate is read from the member, because the parameter has been moved from by then.
PluginUi::PluginUi(PluginUiHost host) : host_(std::move(host)) { view_.SetRate(host_.sampleRate); }

// Returns null with the reason in `error` on failure. The half-built object is then destroyed on
// return, so the destructor has to cope with each resource still missing.
std::unique_ptr<PluginUi> PluginUi::Create(PluginUiHost host, std::string& error) {
  std::unique_ptr<PluginUi> ui(new PluginUi(std::move(host)));
  if (const LV2_URID_Map* map = ui->host_.map) {
    const auto id = [map](const char* uri) { return map->map(map->handle, uri); };
    // The ids are assigned by position, so this order must match the order of the members; a new
    // id goes in at the same place in both.
    ui->uris_ = {id(LV2_ATOM__eventTransfer),
                 id(LV2_ATOM__Object),
                 id(kTapOn),
                 id(kTapOff),
                 id(kTapBlock),
                 id(kTapRate),
                 id(kTapInput),
                 id(kTapOutput),
                 id(kTapPeakIn),
                 id(kTapPeakOut),
                 id(kTapRunning),
                 id(LV2_ATOM__Vector),
                 id(LV2_ATOM__Float),
                 id(LV2_ATOM__Int)};
  }
  // Has to come before the dialog, which takes the container as its parent window.
  if (!ui->OpenWindows(error)) return nullptr;
  UiHost dialogHost;
  dialogHost.bundlePath = ui->host_.bundlePath;
  dialogHost.parent = ui->container_;
  dialogHost.sampleRate = ui->host_.sampleRate;
  // The callbacks may keep this plain pointer: moving the unique_ptr does not move the object, and
  // the object resets the dialog before its own members go.
  PluginUi* self = ui.get();
  // What the user edits in the dialog goes to the host and, at once, to the
  // view (a host need not echo a UI's own writes).
  dialogHost.writeParameter = [self](Parameter parameter, float value) {
    const uint32_t port = PortOf(parameter);
    self->view_.SetPort(port, value);
    self->dirty_ = true;
    if (self->host_.writePort) self->host_.writePort(port, value);
  };
  // RequestSize() does not touch dialog_, so this also works if the dialog reports its size while
  // it is still being created.
  dialogHost.resize = [self](int width, int height) {
    self->dialogWidth_ = width;
    self->dialogHeight_ = height;
    self->RequestSize();
  };
  ui->dialog_ = DialogUi::Create(std::move(dialogHost), error);
  if (ui->dialog_ == nullptr) return nullptr;
  // Last, so the plugin is not asked for blocks until there is a complete UI to show them.
  ui->SendTap(ui->uris_.on);
  return ui;
}

bool PluginUi::OpenWindows(std::string& error) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    error = "no X display for the response view";
    return false;
  }
  // Before any window is created: the parent comes from the host, and an error about it must
  // already be routed.
  Adopt(display_);
  view_.SetScale(UsableScale(host_.scale > 0.0 ? host_.scale : DesktopScale(display_)));
  const Window root = DefaultRootWindow(display_);
  // Without a parent from the host the container becomes a top-level window of its own.
  const Window parent = host_.parent != 0 ? host_.parent : root;
  viewWidth_ = static_cast<int>(std::lround(kViewWidth * view_.Scale()));
  viewHeight_ = static_cast<int>(std::lround(kViewHeight * view_.Scale()));
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0xd4d0c8;  // the dialog's grey behind a short dialog
  // Delivers the container's size changes, which HandleEvent() turns into a new layout.
  attributes.event_mask = StructureNotifyMask;
  container_ = XCreateWindow(display_, parent, 0, 0, static_cast<unsigned>(viewWidth_),
                             static_cast<unsigned>(viewHeight_), 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  // Title, class and close button matter only to a window manager, so an embedded container goes
  // without them. Without the delete protocol, closing the window could cut the connection, which
  // Xlib answers by ending the process.
  if (host_.parent == 0) {
    XStoreName(display_, container_, "Virelance");
    char name[] = "virelance", type[] = "Virelance";
    XClassHint hint{name, type};
    XSetClassHint(display_, container_, &hint);
    deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    Atom protocols[] = {deleteWindow_};
    XSetWMProtocols(display_, container_, protocols, 1);
  }
  // The structure is reused; the mask passed with it names the fields that count, so the grey set
  // above does not reach the view's window.
  attributes.event_mask =
      ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask;
  attributes.background_pixmap = None;  // the picture covers it all: no flash of background
  viewWindow_ = XCreateWindow(display_, container_, 0, 0, static_cast<unsigned>(viewWidth_),
                              static_cast<unsigned>(viewHeight_), 0, CopyFromParent, InputOutput,
                              CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  // The child is mapped first, so it shows together with the container.
  XMapWindow(display_, viewWindow_);
  XMapWindow(display_, container_);
  // Waits until the server has handled the requests. The dialog is given the window's id but not
  // this connection, so the window must exist before the id is used elsewhere.
  XSync(display_, False);
  return true;
}

// The order matters: the dialog goes before the container it sits in, and the Cairo surfaces
// before the connection they draw through. Destroying the container takes the view's window with
// it.
PluginUi::~PluginUi() {
  SendTap(uris_.off);
  dialog_.reset();
  if (window_ != nullptr) cairo_surface_destroy(window_);
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
  if (display_ != nullptr) {
    if (container_ != 0) XDestroyWindow(display_, container_);
    // Its errors are ours to ignore until it is closed (closing frees
    // Cairo's resources on it too).
    XCloseDisplay(display_);
    Abandon(display_);
  }
}

// Sends an object without properties, whose type is the whole message. A type of 0 is no valid
// URID and is not sent.
void PluginUi::SendTap(LV2_URID type) {
  if (!host_.writeAtom || type == 0) return;
  LV2_Atom_Object message{};
  message.atom.type = uris_.object;
  // An atom's size leaves out its own header, so this counts the 8 bytes of the body.
  message.atom.size = sizeof(LV2_Atom_Object_Body);
  message.body.otype = type;
  // Just the header is passed by reference, but the body lies directly behind it in `message`, and
  // the receiver finds it there by the size.
  host_.writeAtom(TapControlPort(host_.channels), message.atom);
}

// Fits the container to the dialog's wish plus the view's present width. A dialog of 400 by 500
// beside a view of 600 by 360 gives 1000 by 500.
void PluginUi::RequestSize() {
  const int width = dialogWidth_ + viewWidth_;
  const int height = std::max(dialogHeight_, viewHeight_);
  // An unchanged size ends here, so a dialog repeating its size starts no new round of resizing
  // with the host.
  if (display_ == nullptr || (width == width_ && height == height_)) return;
  // The least the UI needs: the dialog and a small view.
  XSizeHints hints{};
  hints.flags = PMinSize;
  hints.min_width = dialogWidth_ + static_cast<int>(std::lround(320 * view_.Scale()));
  hints.min_height = std::max(dialogHeight_, static_cast<int>(std::lround(180 * view_.Scale())));
  XSetWMNormalHints(display_, container_, &hints);
  XResizeWindow(display_, container_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Laid out at once without waiting for the X event. When that arrives with the same size,
  // HandleEvent() finds nothing left to do.
  Layout(width, height);
  if (host_.resize) host_.resize(width, height);
}

// Gives the dialog its width on the left and the view all the rest.
void PluginUi::Layout(int width, int height) {
  width_ = width;
  height_ = height;
  // X refuses windows of size 0, and a negative width would turn huge when made unsigned. A width
  // of 300 beside a dialog of 400 leaves the view 1 pixel.
  const int viewWidth = std::max(1, width - dialogWidth_), viewHeight = std::max(1, height);
  XMoveResizeWindow(display_, viewWindow_, dialogWidth_, 0, static_cast<unsigned>(viewWidth),
                    static_cast<unsigned>(viewHeight));
  // The null check serves the first call, when the view may already have the size OpenWindows()
  // gave it but no surfaces exist yet.
  if (viewWidth != viewWidth_ || viewHeight != viewHeight_ || picture_ == nullptr) {
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    if (picture_ != nullptr) cairo_surface_destroy(picture_);
    // An image surface has a fixed size and is made anew; the window's surface is kept and told
    // its new size, which Cairo does not learn by itself.
    picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, viewWidth_, viewHeight_);
    if (window_ == nullptr) {
      XWindowAttributes attributes{};
      // The window inherits its visual from its parent, which may be the host's, so it is asked
      // for and not taken to be the default.
      XGetWindowAttributes(display_, viewWindow_, &attributes);
      window_ = cairo_xlib_surface_create(display_, viewWindow_, attributes.visual, viewWidth_, viewHeight_);
    } else {
      cairo_xlib_surface_set_size(window_, viewWidth_, viewHeight_);
    }
  }
  dirty_ = true;
}

// Takes both kinds of message from the host: format 0 carries one float for a control port, and
// the event transfer format carries an atom. The rest is ignored.
void PluginUi::PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
  if (buffer == nullptr) return;
  if (format == 0 && size == sizeof(float)) {
    float value = 0;
    // Copied bytewise, so the buffer need not be aligned for a float.
    std::memcpy(&value, buffer, sizeof value);
    view_.SetPort(port, value);
    // The dialog is only told of the value; nothing is written back to the host. Ports that belong
    // to no parameter reach just the view.
    if (const auto parameter = ParameterOfPort(port)) dialog_->ParameterEvent(*parameter, value);
    dirty_ = true;
    return;
  }
  // The test for 0 also drops a format 0 message that is not one float, even if no event id was
  // mapped.
  if (format != uris_.eventTransfer || format == 0 || size < sizeof(LV2_Atom)) return;
  const auto* atom = static_cast<const LV2_Atom*>(buffer);
  // The atom's stated size must fit into the bytes received and hold an object body before that
  // body is read.
  if (atom->type != uris_.object || sizeof(LV2_Atom) + atom->size > size ||
      atom->size < sizeof(LV2_Atom_Object_Body))
    return;
  const auto* object = reinterpret_cast<const LV2_Atom_Object*>(atom);
  if (object->body.otype == uris_.block) TakeBlock(*object);
}

namespace {

// The floats of a vector atom of floats, or nothing.
std::pair<const float*, size_t> Floats(const LV2_Atom* atom, LV2_URID vector, LV2_URID floatType) {
  // The result points into the atom and is valid only as long as the host's buffer. A vector
  // without elements gives a pointer and the count 0, a wrong type gives null.
  if (atom == nullptr || atom->type != vector || atom->size < sizeof(LV2_Atom_Vector_Body))
    return {nullptr, 0};
  const auto* v = reinterpret_cast<const LV2_Atom_Vector*>(atom);
  if (v->body.child_type != floatType || v->body.child_size != sizeof(float)) return {nullptr, 0};
  return {reinterpret_cast<const float*>(&v->body + 1),
          (atom->size - sizeof(LV2_Atom_Vector_Body)) / sizeof(float)};
}

}  // namespace

void PluginUi::TakeBlock(const LV2_Atom_Object& block) {
  const LV2_Atom *in = nullptr, *out = nullptr, *rate = nullptr, *peakIn = nullptr, *peakOut = nullptr,
                 *running = nullptr;
  lv2_atom_object_get(&block, uris_.input, &in, uris_.output, &out, uris_.rate, &rate, uris_.peakIn, &peakIn,
                      uris_.peakOut, &peakOut, uris_.running, &running, 0);
  if (rate != nullptr && rate->type == uris_.intType && rate->size == sizeof(int32_t)) {
    const double r = reinterpret_cast<const LV2_Atom_Int*>(rate)->body;
    // Handled before the samples are pushed: those already held belong to the old rate and would
    // appear at wrong frequencies, while this block's must survive the clearing.
    if (r != view_.Rate()) {
      input_.Clear();
      output_.Clear();
      view_.SetRate(r);
    }
  }
  const auto [inSamples, inCount] = Floats(in, uris_.vector, uris_.floatType);
  const auto [outSamples, outCount] = Floats(out, uris_.vector, uris_.floatType);
  if (inSamples != nullptr) input_.Push(inSamples, inCount);
  if (outSamples != nullptr) output_.Push(outSamples, outCount);
  // An absent or mistyped peak counts as silence.
  const auto floatOf = [this](const LV2_Atom* a) {
    return a != nullptr && a->type == uris_.floatType && a->size == sizeof(float)
               ? reinterpret_cast<const LV2_Atom_Float*>(a)->body
               : 0.0f;
  };
  view_.AddPeaks(floatOf(peakIn), floatOf(peakOut));
  const auto [controls, count] = Floats(running, uris_.vector, uris_.floatType);
  // Only a full set is taken, so the copy can neither overrun the array nor leave part of it
  // unset.
  if (controls != nullptr && count == ControlValues::kCount) {
    ControlValues values;
    std::copy(controls, controls + count, values.values.begin());
    view_.SetRunning(values);
  }
}

void PluginUi::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case ConfigureNotify:
      // Sizes Layout() has already recorded are skipped, such as the answer to our own resize.
      if (event.xconfigure.window == container_ &&
          (event.xconfigure.width != width_ || event.xconfigure.height != height_))
        Layout(event.xconfigure.width, event.xconfigure.height);
      break;
    case Expose:
      dirty_ = true;
      break;
    case ButtonPress:
      // A press that hits no handle starts nothing, and the motion after it is treated as
      // hovering.
      if (event.xbutton.button == Button1)
        if (const auto port = view_.HandleAt(event.xbutton.x, event.xbutton.y)) {
          view_.BeginDrag(*port, event.xbutton.x, event.xbutton.y);
          dirty_ = true;
        }
      break;
    case MotionNotify:
      if (view_.Dragging()) {
        // Moves the handle in the view alone; the host hears nothing until the button is released.
        view_.DragTo(event.xmotion.x, event.xmotion.y, (event.xmotion.state & ShiftMask) != 0);
      } else {
        view_.SetHover(view_.HandleAt(event.xmotion.x, event.xmotion.y));
      }
      dirty_ = true;
      break;
    case LeaveNotify:
      // While the button is held X keeps sending motion from outside the window, so a drag goes on
      // there and its handle stays marked.
      if (!view_.Dragging()) view_.SetHover(std::nullopt);
      dirty_ = true;
      break;
    case ButtonRelease:
      if (event.xbutton.button == Button1 && view_.Dragging()) {
        // The release position counts as the last step of the drag, since no motion event need
        // have reported it.
        view_.DragTo(event.xbutton.x, event.xbutton.y, (event.xbutton.state & ShiftMask) != 0);
        if (const auto moved = view_.EndDrag()) {
          // One write for the whole drag; the dialog shows it without
          // writing it again.
          if (host_.writePort) host_.writePort(moved->first, moved->second);
          if (const auto parameter = ParameterOfPort(moved->first))
            dialog_->ParameterEvent(*parameter, moved->second);
        }
        dirty_ = true;
      }
      break;
    case ClientMessage:
      // Only sets a flag: Idle() reports it, and the windows stay until the host destroys the UI.
      if (deleteWindow_ != 0 && static_cast<unsigned long>(event.xclient.data.l[0]) == deleteWindow_)
        closed_ = true;
      break;
    default:
      break;
  }
}

// Draws into the image first and copies it to the window in one go, so no half-drawn view is seen.
// Before the first Layout() there are no surfaces and nothing happens; Layout() sets dirty_ again.
void PluginUi::Redraw() {
  dirty_ = false;
  if (picture_ == nullptr || window_ == nullptr) return;
  cairo_t* cr = cairo_create(picture_);
  view_.Draw(cr, viewWidth_, viewHeight_);
  cairo_destroy(cr);
  cairo_surface_flush(picture_);
  cr = cairo_create(window_);
  cairo_set_source_surface(cr, picture_, 0, 0);
  // Replaces the window's pixels instead of blending with them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(window_);
  // Sends the requests now, not when the next Idle() happens to.
  XFlush(display_);
}

// Returns 1 once the window or the dialog was closed, else 0.
int PluginUi::Idle() {
  const int dialogClosed = dialog_->Idle();
  // XNextEvent() would block on an empty queue and stall the host, so it is called only for events
  // already waiting.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    HandleEvent(event);
  }
  // Both analysers, whichever of them has news.
  const bool freshInput = input_.Update();
  // Update() stands to the left of ||, as on the right it would be skipped whenever the input had
  // news.
  const bool fresh = output_.Update() || freshInput;
  if (fresh) {
    // Each spectrum goes with its bin width, the rate over the analyser's size: 48000 over 4096,
    // for example, would be about 11.7 Hz.
    view_.SetSpectra({&input_.Levels(), view_.Rate() / static_cast<double>(input_.Size())},
                     {&output_.Levels(), view_.Rate() / static_cast<double>(output_.Size())});
    dirty_ = true;
  }
  // The meters sink a little with each call, and need redrawing even when no block has arrived.
  if (view_.FallMeters()) dirty_ = true;
  if (dirty_) Redraw();
  return closed_ || dialogClosed != 0 ? 1 : 0;
}
