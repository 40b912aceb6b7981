// X events as the messages the windows handle, delivered the way the
// simulated input delivers them (platform/InputRouting.h), so a window
// cannot tell a live user from a test.
#include <cstdlib>

#include "platform/InputRouting.h"
#include "platform/WindowObject.h"
#include "platform/X11Connection.h"

namespace {

// X's wheel: buttons 4 (away from the user) and 5 (towards).
constexpr unsigned kWheelAway = Button4, kWheelTowards = Button5;

constexpr Time kDoubleClickMilliseconds = 400;
constexpr int kDoubleClickDistance = 4;

void HoldModifiers(unsigned state) {
  InputRouting::SetHeldModifiers((state & ShiftMask) != 0, (state & ControlMask) != 0);
}

// The control under a client point of a top-level window that takes the
// wheel: the one under the pointer (a user turns the wheel over the field
// meant), else the window with the focus.
HWND WheelTarget(HWND top, POINT point) {
  POINT local{};
  const HWND under = InputRouting::HitTest(top, point, &local);
  if (under != nullptr && under != top && InputRouting::TakesInput(under)) return under;
  const HWND focus = GetFocus();
  return focus != nullptr && GetAncestorTopLevel(focus) == top ? focus : top;
}

}  // namespace

void X11Connection::Press(HWND top, const XButtonEvent& event) {
  HoldModifiers(event.state);
  if (event.button == kWheelAway || event.button == kWheelTowards) {
    if (InputRouting::FindOpenList(top) != nullptr) return;  // an open list takes no wheel
    InputRouting::WheelTo(WheelTarget(top, POINT{event.x, event.y}),
                          event.button == kWheelAway ? WHEEL_DELTA : -WHEEL_DELTA);
    return;
  }
  if (event.button != Button1) return;
  // An embedded window gets the keyboard only by asking: the window manager
  // gives it to the host's top-level window, not to windows inside it.
  if (const X11Window& record = windows_[top]; record.parent != 0 && record.id != 0)
    XSetInputFocus(display_, record.id, RevertToParent, event.time);
  POINT screen{event.x, event.y};
  ClientToScreen(top, &screen);
  pressed_ = nullptr;
  if (const HWND open = InputRouting::FindOpenList(top); open != nullptr) {
    InputRouting::ClickWithOpenList(open, screen);
    return;
  }
  POINT local{};
  const HWND target = InputRouting::HitTest(top, POINT{event.x, event.y}, &local);
  if (target == nullptr || !InputRouting::TakesInput(target)) return;
  pressed_ = target;
  // A second press on the same field soon after the first, close to it, is
  // a double click (the down message first, as the first press had it).
  // Other controls take every press as a press: two quick clicks on "View"
  // are two clicks.
  const HWND__* targetWindow = WindowCore::Find(target);
  const bool twice = targetWindow != nullptr && targetWindow->className == "EDIT" &&
                     target == lastPress_.window &&
                     event.time - lastPress_.time <= kDoubleClickMilliseconds &&
                     std::abs(event.x - lastPress_.x) <= kDoubleClickDistance &&
                     std::abs(event.y - lastPress_.y) <= kDoubleClickDistance;
  lastPress_ = twice ? PressRecord{} : PressRecord{target, event.time, event.x, event.y};
  SendMessage(target, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, InputRouting::PointParam(local));
}

void X11Connection::Release(HWND top, const XButtonEvent& event) {
  HoldModifiers(event.state);
  if (event.button != Button1) return;
  const HWND target = pressed_;
  pressed_ = nullptr;
  if (WindowCore::Find(target) == nullptr) return;
  // The window that took the press gets the release, wherever the pointer
  // is now, in its own coordinates (a button clicks only when released over it).
  POINT point{event.x, event.y};
  ClientToScreen(top, &point);
  ScreenToClient(target, &point);
  SendMessage(target, WM_LBUTTONUP, 0, InputRouting::PointParam(point));
}

void X11Connection::Motion(HWND top, const XMotionEvent& event) {
  // Only a held button needs the pointer's path: the control that took the
  // press follows it (a push button looks pushed only while under it).
  if (WindowCore::Find(pressed_) == nullptr || (event.state & Button1Mask) == 0) return;
  POINT point{event.x, event.y};
  ClientToScreen(top, &point);
  ScreenToClient(pressed_, &point);
  SendMessage(pressed_, WM_MOUSEMOVE, MK_LBUTTON, InputRouting::PointParam(point));
}

void X11Connection::Key(HWND top, XKeyEvent& event, bool down) {
  HoldModifiers(event.state);
  const KeyInput key = TranslateKey(event);
  if (key.virtualKey == 0) return;
  // Keys go to the window with the focus; a window without one gives the
  // focus back to the control it last had.
  // A window disabled by a modal dialog of its own (Save As, a message box)
  // passes its keys to that dialog, which has the focus.
  const HWND focus = GetFocus();
  const bool toModal = IsWindowEnabled(top) == FALSE && focus != nullptr;
  if (!toModal && (focus == nullptr || GetAncestorTopLevel(focus) != top)) {
    if (!down) return;
    WindowCore::RestoreFocus(top);
  }
  if (down)
    InputRouting::KeyDown(key.virtualKey, key.character);
  else
    InputRouting::KeyUp(key.virtualKey);
}

void X11Connection::Focus(HWND top, const XFocusChangeEvent& event) {
  // Focus that only follows the pointer (no window manager), moves inside
  // the window, or comes from a grab is not a change of the active window.
  if (event.detail == NotifyPointer || event.detail == NotifyInferior || event.mode == NotifyGrab ||
      event.mode == NotifyUngrab)
    return;
  if (event.type == FocusIn) {
    const HWND focus = GetFocus();
    if (focus == nullptr || GetAncestorTopLevel(focus) != top) WindowCore::RestoreFocus(top);
  } else {
    // The control with the focus loses it (a number field commits), and the
    // window remembers it for when it is active again.
    WindowCore::FocusLeavingSubtree(top, true);
  }
}

void X11Connection::Deliver(XEvent& event) {
  const HWND top = WindowOf(event.xany.window);
  if (top == nullptr) return;
  X11Window& record = windows_[top];
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) record.exposed = true;
      break;
    case ButtonPress:
      Press(top, event.xbutton);
      break;
    case ButtonRelease:
      Release(top, event.xbutton);
      break;
    case MotionNotify:
      Motion(top, event.xmotion);
      break;
    case KeyPress:
      Key(top, event.xkey, true);
      break;
    case KeyRelease:
      Key(top, event.xkey, false);
      break;
    case FocusIn:
    case FocusOut:
      Focus(top, event.xfocus);
      break;
    case ClientMessage:
      if (event.xclient.message_type == wmProtocols_ &&
          static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow_)
        SendMessage(top, WM_CLOSE, 0, 0);
      break;
    case DestroyNotify:
      if (event.xdestroywindow.window == record.id) {
        record.lost = true;
        record.mapped = false;
      }
      break;
    default:
      break;
  }
}
