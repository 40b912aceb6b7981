// User input delivered as a window system delivers it.
#include "platform/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/ControlState.h"
#include "platform/DialogUnits.h"
#include "platform/InputRouting.h"
#include "platform/WindowObject.h"

using namespace InputRouting;

namespace {

// Labels and group boxes let clicks through to what lies below them.
bool IsTransparentToClicks(const HWND__& w) {
  // Every class other than these two takes its clicks itself, and so does a label with SS_NOTIFY.
  if (w.className == "BUTTON") return KindOf(w.style) == ButtonKind::GroupBox;
  if (w.className == "STATIC") return (w.style & SS_NOTIFY) == 0;
  return false;
}

// The right and bottom edges lie outside, so of two controls that touch only one claims a point:
// with left 0 and right 10, x = 9 is in and x = 10 is not.
bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The modifiers held with the live input being delivered (none for simulated input).
thread_local bool heldShift = false, heldControl = false;

WORD HeldModifierFlags() {
  return static_cast<WORD>((heldShift ? MK_SHIFT : 0) | (heldControl ? MK_CONTROL : 0));
}

}  // namespace

namespace InputRouting {

// The cast keeps the low 16 bits, so a negative coordinate survives: -1 travels as 0xFFFF and
// GET_X_LPARAM turns it back into -1.
LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

bool TakesInput(HWND window) {
  if (!IsWindowVisible(window)) return false;
  // A control in a disabled dialog may still be enabled itself, hence the walk up to the top.
  for (HWND current = window; current != nullptr; current = WindowCore::Find(current)->parent)
    if (!IsWindowEnabled(current)) return false;
  return true;
}

// Each level of the recursion overwrites `local`, so it ends up in the coordinates of the window
// that is returned.
HWND HitTest(HWND window, POINT point, POINT* local) {
  const HWND__* w = WindowCore::Find(window);
  *local = point;
  if (w == nullptr) return nullptr;
  for (HWND child : w->children) {
    const HWND__* c = WindowCore::Find(child);
    // A disabled child is not passed over: it is returned as the target, and SimulateClick then
    // refuses the click instead of giving it to what lies below.
    if (c == nullptr || (c->style & WS_VISIBLE) == 0 || !Contains(c->rect, point) ||
        IsTransparentToClicks(*c))
      continue;
    // The rectangle includes the child's frame, while its client area starts inside it. Point (50,
    // 40) in a child at (20, 10) with insets of 2 becomes (28, 28).
    const RECT in = WindowCore::Insets(c->style, c->exStyle, false);
    const POINT inner{point.x - c->rect.left - in.left, point.y - c->rect.top - in.top};
    return HitTest(child, inner, local);
  }
  return window;
}

// Depth first, each child before its own children; `window` itself is not examined.
HWND FindOpenList(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return nullptr;
  for (HWND child : w->children) {
    if (const ComboState* combo = StateOf<ComboState>(child); combo != nullptr && combo->dropped)
      return child;
    if (HWND found = FindOpenList(child); found != nullptr) return found;
  }
  return nullptr;
}

void ClickWithOpenList(HWND combo, POINT screen) {
  POINT inCombo = screen;
  ScreenToClient(combo, &inCombo);
  const RECT list = ComboListRectInControl(combo);
  const ComboState* state = StateOf<ComboState>(combo);
  if (Contains(list, inCombo) && state != nullptr) {
    // The list's top row of pixels is its border, hence the 1. At y == list.top the division gives
    // -1 / height, which rounds to 0 and would pass for the first item, so the next line tests y
    // as well.
    const int index = (inCombo.y - list.top - 1) / DialogUnits::kListItemHeight;
    if (inCombo.y > list.top && index >= 0 && static_cast<size_t>(index) < state->items.size()) {
      SendMessage(combo, kComboChooseItem, static_cast<WPARAM>(index), 0);
      return;
    }
  }
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

bool KeyDown(int virtualKey, char character) {
  const HWND focus = GetFocus();
  if (focus == nullptr) return false;
  // This result is dropped on purpose: it clears a flag left by an earlier key, so the second call
  // speaks for this key alone.
  DialogManager::TakeKeyHandledFlag();
  SendMessage(focus, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
  const bool dialogTookKey = DialogManager::TakeKeyHandledFlag();
  // The key-down may have destroyed the window. Going through unsigned char keeps a character
  // above 127 from being sign-extended: 0xE9 stays 0xE9.
  if (character != 0 && !dialogTookKey && WindowCore::Find(focus) != nullptr)
    SendMessage(focus, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), 1);
  return true;
}

// Goes to whichever window has the focus now, which need not be the one that got the key-down.
bool KeyUp(int virtualKey) {
  const HWND focus = GetFocus();
  if (focus == nullptr) return false;
  SendMessage(focus, WM_KEYUP, static_cast<WPARAM>(virtualKey), 1);
  return true;
}

bool Wheel(HWND window, int delta) {
  HWND target = GetFocus();
  // `window` is used only when nothing has the focus; a focused window that takes no input makes
  // the call fail.
  if (target == nullptr) target = window;
  return WheelTo(target, delta);
}

bool WheelTo(HWND target, int delta) {
  if (WindowCore::Find(target) == nullptr || !TakesInput(target)) return false;
  RECT outer{};
  GetWindowRect(target, &outer);
  const POINT centre{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
  // Clamping keeps the direction of an oversized delta: 40000 becomes 32767, where a bare cast
  // would wrap it to -25536.
  const auto wheel = static_cast<WORD>(static_cast<int16_t>(std::clamp(delta, -32768, 32767)));
  SendMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(HeldModifierFlags(), wheel), PointParam(centre));
  return true;
}

int VirtualKeyOfCharacter(char c) {
  // The character functions are undefined for negative values, which a plain char may hold.
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return std::toupper(u);
  if (std::isdigit(u) || c == ' ') return u;
  switch (c) {
    case '.':
      return 0xBE;  // the period key
    case '-':
      return 0xBD;  // the minus key
    case '+':
      return 0xBB;
    case ',':
      return 0xBC;
    default:
      return 0xDE;  // some other character key
  }
}

// The flags stay set on this thread until the next call, so the caller has to clear them once the
// input is delivered.
void SetHeldModifiers(bool shift, bool control) {
  heldShift = shift;
  heldControl = control;
}

}  // namespace InputRouting

namespace {

int VirtualKeyOf(char c) {
  switch (c) {
    case '\r':
    case '\n':
      return VK_RETURN;
    case '\t':
      return VK_TAB;
    case '\b':
      return VK_BACK;
    default:
      return VirtualKeyOfCharacter(c);
  }
}

}  // namespace

bool SimulateFocus(HWND window) {
  if (WindowCore::Find(window) == nullptr || !TakesInput(window)) return false;
  SetFocus(window);
  PumpMessages();
  return true;
}

bool SimulateClick(HWND window, int clientX, int clientY) {
  if (WindowCore::Find(window) == nullptr || !IsWindowVisible(window)) return false;
  POINT screen{clientX, clientY};
  ClientToScreen(window, &screen);
  // An open list gets the click before any hit test, wherever it falls, and the call then counts
  // as successful even if it only closed the list.
  if (const HWND open = FindOpenList(GetAncestorTopLevel(window)); open != nullptr) {
    ClickWithOpenList(open, screen);
    PumpMessages();
    return true;
  }
  POINT local{};
  const HWND target = HitTest(window, POINT{clientX, clientY}, &local);
  if (target == nullptr || !TakesInput(target)) return false;
  SendMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(local));
  // The handler of the button-down may have destroyed the target.
  if (WindowCore::Find(target) != nullptr) SendMessage(target, WM_LBUTTONUP, 0, PointParam(local));
  PumpMessages();
  return true;
}

bool SimulateClickControl(HWND control) {
  const HWND top = GetAncestorTopLevel(control);
  RECT outer{};
  if (top == nullptr || !GetWindowRect(control, &outer)) return false;
  POINT centre{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
  // The centre of the outer rectangle would be shifted by the caption and frame, so the client
  // area is measured instead.
  if (top == control) {
    // A click in the middle of a top-level window's client area.
    RECT client{};
    GetClientRect(control, &client);
    return SimulateClick(control, client.right / 2, client.bottom / 2);
  }
  ScreenToClient(top, &centre);
  return SimulateClick(top, centre.x, centre.y);
}

bool SimulateSelectItem(HWND combo, int index) {
  const ComboState* state = StateOf<ComboState>(combo);
  if (state == nullptr || !TakesInput(combo)) return false;
  // Clicked only while closed: with the list open, the click would be routed to the list rather
  // than open it.
  if (!state->dropped && !SimulateClickControl(combo)) return false;
  POINT point{};
  if (!GetComboItemPoint(combo, index, &point)) {
    // With no such item the list is closed again, or it would swallow the next click.
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpMessages();
    return false;
  }
  const HWND parent = GetParent(combo);
  const HWND top = GetAncestorTopLevel(combo);
  // The item's point is in the parent's client coordinates and passes through the desktop's to
  // reach the top-level window's.
  ClientToScreen(parent, &point);
  ScreenToClient(top, &point);
  return SimulateClick(top, point.x, point.y);
}

bool SimulateKey(int virtualKey, char character) {
  const HWND focus = GetFocus();
  if (!KeyDown(virtualKey, character)) return false;
  // The key-up goes to the window that had the focus before the key, even if the key (Tab, say)
  // moved the focus on.
  if (WindowCore::Find(focus) != nullptr) SendMessage(focus, WM_KEYUP, static_cast<WPARAM>(virtualKey), 1);
  PumpMessages();
  return true;
}

bool SimulateTyping(const char* text) {
  const HWND focus = GetFocus();
  if (focus == nullptr || text == nullptr) return false;
  SendMessage(focus, EM_SETSEL, 0, -1);
  // The focus is looked up again for each key, so a tab in the text can send the rest to another
  // control, whose text has not been selected first. A newline is sent as '\r', the character of
  // the Enter key. Empty text leaves only the selection.
  for (const char* c = text; *c != '\0'; ++c) SimulateKey(VirtualKeyOf(*c), *c == '\n' ? '\r' : *c);
  return true;
}

bool SimulateWheel(HWND window, int delta) {
  if (!Wheel(window, delta)) return false;
  PumpMessages();
  return true;
}

SHORT GetKeyState(int virtualKey) {
  const bool held = (virtualKey == VK_SHIFT && heldShift) || (virtualKey == VK_CONTROL && heldControl);
  // As a 16-bit value -128 is 0xFF80: the high bit says held and the low bit, the toggle state,
  // stays clear.
  return held ? static_cast<SHORT>(-128) : 0;
}

bool SimulateCloseBox(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || w->parent != nullptr || !IsWindowVisible(window)) return false;
  SendMessage(window, WM_CLOSE, 0, 0);
  PumpMessages();
  return true;
}
