// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include "platform/ControlPaint.h"
#include "platform/ControlState.h"

namespace {

bool IsAuto(DWORD style) {
  const DWORD kind = style & BS_TYPEMASK;
  return kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
}

// The automatic radio buttons of the button's group: from the nearest
// sibling at or before it with WS_GROUP up to (not including) the next one.
std::vector<HWND> RadioGroup(HWND button) {
  const HWND__* parent = WindowCore::Find(GetParent(button));
  std::vector<HWND> group;
  if (parent == nullptr) return group;
  const auto& siblings = parent->children;
  const auto self = std::find(siblings.begin(), siblings.end(), button);
  if (self == siblings.end()) return group;
  auto first = self;
  while (first != siblings.begin()) {
    const HWND__* f = WindowCore::Find(*first);
    if (f != nullptr && (f->style & WS_GROUP) != 0) break;
    --first;
  }
  for (auto it = first; it != siblings.end(); ++it) {
    const HWND__* s = WindowCore::Find(*it);
    if (s == nullptr) continue;
    if (it != first && (s->style & WS_GROUP) != 0) break;
    if (s->className == "BUTTON" && (s->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) group.push_back(*it);
  }
  return group;
}

// What a completed click does: automatic buttons change their state, then
// every button tells its parent.
void Click(HWND button) {
  const HWND__* w = WindowCore::Find(button);
  ButtonState* state = StateOf<ButtonState>(button);
  if (w == nullptr || state == nullptr) return;
  const DWORD style = w->style;
  if (IsAuto(style)) {
    switch (style & BS_TYPEMASK) {
      case BS_AUTOCHECKBOX:
        SendMessage(button, BM_SETCHECK, state->check == BST_CHECKED ? 0 : 1, 0);
        break;
      case BS_AUTO3STATE:
        SendMessage(button, BM_SETCHECK, static_cast<WPARAM>((state->check + 1) % 3), 0);
        break;
      case BS_AUTORADIOBUTTON:
        for (HWND other : RadioGroup(button))
          if (other != button) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        break;
      default:
        break;
    }
  }
  NotifyParent(button, BN_CLICKED);
}

bool InsideClient(HWND window, LPARAM point) {
  RECT client{};
  GetClientRect(window, &client);
  const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void SetPushed(HWND button, ButtonState& state, bool pushed) {
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  InvalidateRect(button, nullptr, TRUE);
}

}  // namespace

LRESULT ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* w = WindowCore::Find(button);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE && w->control == nullptr) w->control = std::make_unique<ButtonState>();
  ButtonState* state = StateOf<ButtonState>(button);
  if (state == nullptr) return DefWindowProc(button, message, wParam, lParam);
  const ButtonKind kind = KindOf(w->style);
  const bool checkable =
      kind == ButtonKind::Check || kind == ButtonKind::PushLikeCheck || kind == ButtonKind::Radio;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(button, &paint);
      PaintButton(button, dc);
      EndPaint(button, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case BM_GETCHECK:
      return checkable ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (checkable) {
        const LRESULT check = wParam == BST_CHECKED || wParam == BST_INDETERMINATE
                                  ? static_cast<LRESULT>(wParam)
                                  : BST_UNCHECKED;
        if (check != state->check) {
          state->check = check;
          InvalidateRect(button, nullptr, TRUE);
        }
      }
      return 0;
    case BM_GETSTATE:
      return (checkable ? state->check : 0) | (state->pushed ? BST_PUSHED : 0) |
             (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(button, *state, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      w->style = (w->style & ~0xFFFFu) | static_cast<DWORD>(wParam & 0xFFFF);
      if (lParam != 0) InvalidateRect(button, nullptr, TRUE);
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(button) && kind != ButtonKind::GroupBox) {
        SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessage(button, WM_LBUTTONUP, 0, 0);
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (kind == ButtonKind::GroupBox) return 0;
      SetFocus(button);
      if (StateOf<ButtonState>(button) == state) {
        state->tracking = true;
        SetPushed(button, *state, true);
      }
      return 0;
    case WM_MOUSEMOVE:
      // While the mouse button is held the button looks pushed only with the
      // pointer over it; released elsewhere it does not click.
      if (state->tracking && (wParam & MK_LBUTTON) != 0)
        SetPushed(button, *state, InsideClient(button, lParam));
      return 0;
    case WM_LBUTTONUP:
      state->tracking = false;
      if (kind == ButtonKind::GroupBox || !state->pushed) return 0;
      SetPushed(button, *state, false);
      if (InsideClient(button, lParam)) Click(button);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && kind != ButtonKind::GroupBox) {
        SetPushed(button, *state, true);
        return 0;
      }
      return DefWindowProc(button, message, wParam, lParam);
    case WM_KEYUP:
      if (wParam == VK_SPACE && state->pushed) {
        SetPushed(button, *state, false);
        Click(button);
      }
      return 0;
    case WM_CHAR:
      return 0;
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(button, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      state->pushed = false;
      InvalidateRect(button, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(button, message, wParam, lParam);
  }
}
