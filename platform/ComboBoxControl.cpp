// The "COMBOBOX" class as a drop-down list: a selection field with a list
// that opens below it.
#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>

#include "platform/ControlPaint.h"
#include "platform/ControlState.h"
#include "platform/DialogUnits.h"

namespace {

bool ValidIndex(const ComboState& s, WPARAM index) { return index < s.items.size(); }
int AsIndex(WPARAM value) { return static_cast<int>(static_cast<intptr_t>(value)); }

void SetDropped(HWND combo, ComboState& state, bool dropped) {
  if (state.dropped == dropped) return;
  state.dropped = dropped;
  InvalidateRect(combo, nullptr, TRUE);
  if (const HWND parent = GetParent(combo); parent != nullptr) InvalidateRect(parent, nullptr, TRUE);
  NotifyParent(combo, dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
}

LRESULT AddString(HWND combo, const HWND__& w, ComboState& state, const char* text) {
  ComboItem item{text != nullptr ? text : "", 0};
  size_t at = state.items.size();
  if ((w.style & CBS_SORT) != 0) {
    // Case-insensitive order; an equal text goes after the ones already there.
    at = static_cast<size_t>(std::upper_bound(state.items.begin(), state.items.end(), item,
                                              [](const ComboItem& a, const ComboItem& b) {
                                                return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
                                              }) -
                             state.items.begin());
  }
  state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  if (state.selection >= static_cast<int>(at)) ++state.selection;
  InvalidateRect(combo, nullptr, TRUE);
  return static_cast<LRESULT>(at);
}

LRESULT FindString(const ComboState& state, WPARAM startAfter, const char* text, bool exact) {
  if (text == nullptr) return CB_ERR;
  const size_t count = state.items.size();
  const int start = AsIndex(startAfter);
  const size_t first = start < 0 || static_cast<size_t>(start) >= count ? 0 : static_cast<size_t>(start) + 1;
  const size_t length = std::strlen(text);
  for (size_t n = 0; n < count; ++n) {
    const size_t i = (first + n) % count;
    const char* candidate = state.items[i].text.c_str();
    if (exact ? strcasecmp(candidate, text) == 0 : strncasecmp(candidate, text, length) == 0)
      return static_cast<LRESULT>(i);
  }
  return CB_ERR;
}

// A user's choice: select, close, tell the parent.
void Choose(HWND combo, ComboState& state, int index) {
  if (index < 0 || static_cast<size_t>(index) >= state.items.size()) return;
  state.selection = index;
  InvalidateRect(combo, nullptr, TRUE);
  state.dropped = false;
  if (const HWND parent = GetParent(combo); parent != nullptr) InvalidateRect(parent, nullptr, TRUE);
  NotifyParent(combo, CBN_SELCHANGE);
  if (WindowCore::Find(combo) != nullptr) NotifyParent(combo, CBN_CLOSEUP);
}

LRESULT CopyItem(const ComboState& state, WPARAM index, LPARAM buffer) {
  if (!ValidIndex(state, index)) return CB_ERR;
  const std::string& text = state.items[index].text;
  if (buffer != 0) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT OnKeyDown(HWND combo, ComboState& state, WPARAM key, LPARAM lParam) {
  const int count = static_cast<int>(state.items.size());
  switch (key) {
    case VK_UP:
    case VK_DOWN: {
      if (count == 0) return 0;
      const int next = std::clamp(state.selection + (key == VK_UP ? -1 : 1), 0, count - 1);
      if (next != state.selection) {
        state.selection = next;
        InvalidateRect(combo, nullptr, TRUE);
        NotifyParent(combo, CBN_SELCHANGE);
      }
      return 0;
    }
    case VK_RETURN:
    case VK_ESCAPE:
      // An open list takes Return and Escape for itself: they close it.
      if (state.dropped) {
        SetDropped(combo, state, false);
        return 0;
      }
      return DefWindowProc(combo, WM_KEYDOWN, key, lParam);
    default:
      return DefWindowProc(combo, WM_KEYDOWN, key, lParam);
  }
}

// One message to the control, as its procedure got it.
struct Message {
  HWND combo;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The state of a new control: the height it is created with is that of its
// open list below the selection field.
void AttachState(HWND__& w) {
  auto state = std::make_unique<ComboState>();
  const int created = w.rect.bottom - w.rect.top;
  state->listHeight = std::max(DialogUnits::kListItemHeight, created - DialogUnits::kComboFieldHeight);
  w.control = std::move(state);
}

LRESULT InsertString(HWND combo, ComboState& state, WPARAM position, const char* text) {
  const int index = AsIndex(position);
  if (index > static_cast<int>(state.items.size())) return CB_ERR;
  const size_t at = index < 0 ? state.items.size() : static_cast<size_t>(index);
  state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), ComboItem{text ? text : "", 0});
  if (state.selection >= static_cast<int>(at)) ++state.selection;
  InvalidateRect(combo, nullptr, TRUE);
  return static_cast<LRESULT>(at);
}

LRESULT DeleteString(HWND combo, ComboState& state, WPARAM position) {
  if (!ValidIndex(state, position)) return CB_ERR;
  const int index = AsIndex(position);
  state.items.erase(state.items.begin() + index);
  if (state.selection == index) state.selection = -1;
  if (state.selection > index) --state.selection;
  InvalidateRect(combo, nullptr, TRUE);
  return static_cast<LRESULT>(state.items.size());
}

LRESULT SelectString(HWND combo, ComboState& state, WPARAM startAfter, const char* text) {
  const LRESULT found = FindString(state, startAfter, text, false);
  if (found != CB_ERR) {
    state.selection = static_cast<int>(found);
    InvalidateRect(combo, nullptr, TRUE);
  }
  return found;
}

// The field with its open list, in screen coordinates.
LRESULT DroppedControlRect(HWND combo, const ComboState& state, RECT* out) {
  if (out == nullptr) return CB_ERR;
  RECT outer{};
  GetWindowRect(combo, &outer);
  *out = RECT{outer.left, outer.top, outer.right,
              outer.bottom + std::max(DialogUnits::kListItemHeight, state.listHeight)};
  return TRUE;
}

// The selected entry's text, as the field's window text.
LRESULT CopySelectedText(const ComboState& state, WPARAM capacity, char* out) {
  if (out == nullptr || capacity == 0) return 0;
  const std::string text = state.selection >= 0 ? state.items[static_cast<size_t>(state.selection)].text : "";
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

// The selection field as a window: its size, painting and background.
std::optional<LRESULT> OnFieldMessage(const Message& m, const HWND__& w) {
  switch (m.message) {
    case WM_CREATE: {
      // The window is the selection field; the height it was given is for the list.
      const int width = w.rect.right - w.rect.left;
      SetWindowPos(m.combo, nullptr, 0, 0, width, DialogUnits::kComboFieldHeight, SWP_NOMOVE | SWP_NOZORDER);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(m.combo, &paint);
      PaintComboField(m.combo, dc);
      EndPaint(m.combo, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return std::nullopt;
  }
}

// The entries, the selection and the open list (the CB_ messages).
std::optional<LRESULT> OnListMessage(const Message& m, const HWND__& w, ComboState& state) {
  const HWND combo = m.combo;
  const WPARAM wParam = m.wParam;
  const LPARAM lParam = m.lParam;
  switch (m.message) {
    case CB_ADDSTRING:
      return AddString(combo, w, state, reinterpret_cast<const char*>(lParam));
    case CB_INSERTSTRING:
      return InsertString(combo, state, wParam, reinterpret_cast<const char*>(lParam));
    case CB_DELETESTRING:
      return DeleteString(combo, state, wParam);
    case CB_RESETCONTENT:
      state.items.clear();
      state.selection = -1;
      state.dropped = false;
      InvalidateRect(combo, nullptr, TRUE);
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(state.items.size());
    case CB_GETCURSEL:
      return state.selection;
    case CB_SETCURSEL:
      state.selection = ValidIndex(state, wParam) ? AsIndex(wParam) : -1;
      InvalidateRect(combo, nullptr, TRUE);
      return state.selection < 0 ? CB_ERR : state.selection;
    case CB_GETLBTEXT:
      return CopyItem(state, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return ValidIndex(state, wParam) ? static_cast<LRESULT>(state.items[wParam].text.size()) : CB_ERR;
    case CB_GETITEMDATA:
      return ValidIndex(state, wParam) ? state.items[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
      if (!ValidIndex(state, wParam)) return CB_ERR;
      state.items[wParam].data = lParam;
      return CB_OKAY;
    case CB_FINDSTRINGEXACT:
      return FindString(state, wParam, reinterpret_cast<const char*>(lParam), true);
    case CB_SELECTSTRING:
      return SelectString(combo, state, wParam, reinterpret_cast<const char*>(lParam));
    case CB_SHOWDROPDOWN:
      SetDropped(combo, state, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      return DroppedControlRect(combo, state, reinterpret_cast<RECT*>(lParam));
    case kComboChooseItem:
      Choose(combo, state, AsIndex(wParam));
      return 0;
    default:
      return std::nullopt;
  }
}

// The window text, which is the selected entry's.
std::optional<LRESULT> OnTextMessage(const Message& m, const ComboState& state) {
  switch (m.message) {
    case WM_GETTEXT:
      return CopySelectedText(state, m.wParam, reinterpret_cast<char*>(m.lParam));
    case WM_GETTEXTLENGTH:
      return state.selection >= 0
                 ? static_cast<LRESULT>(state.items[static_cast<size_t>(state.selection)].text.size())
                 : 0;
    case WM_SETTEXT:
      return CB_ERR;  // a drop-down list has no text of its own
    default:
      return std::nullopt;
  }
}

// Mouse, keys, wheel and focus.
std::optional<LRESULT> OnInputMessage(const Message& m, ComboState& state) {
  const HWND combo = m.combo;
  switch (m.message) {
    case WM_LBUTTONDOWN:
      SetFocus(combo);
      if (StateOf<ComboState>(combo) == &state) SetDropped(combo, state, !state.dropped);
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case WM_KEYDOWN:
      return OnKeyDown(combo, state, m.wParam, m.lParam);
    case WM_CHAR:
      return 0;
    case WM_MOUSEWHEEL: {
      // A focused list steps its selection with the wheel, one entry per notch.
      const int notches = GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA;
      for (int i = 0; i < std::abs(notches) && StateOf<ComboState>(combo) == &state; ++i)
        OnKeyDown(combo, state, notches > 0 ? VK_UP : VK_DOWN, 0);
      return 0;
    }
    case WM_SETFOCUS:
      state.focused = true;
      InvalidateRect(combo, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      state.focused = false;
      InvalidateRect(combo, nullptr, TRUE);
      SetDropped(combo, state, false);
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace

RECT ComboListRectInControl(HWND combo) {
  const ComboState* state = StateOf<ComboState>(combo);
  RECT client{};
  GetClientRect(combo, &client);
  if (state == nullptr || !state->dropped) return RECT{};
  const int shown = std::max(
      1, std::min(static_cast<int>(state->items.size()), state->listHeight / DialogUnits::kListItemHeight));
  return RECT{0, client.bottom, client.right, client.bottom + shown * DialogUnits::kListItemHeight + 2};
}

LRESULT ComboBoxWindowProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* w = WindowCore::Find(combo);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE && w->control == nullptr) AttachState(*w);
  ComboState* state = StateOf<ComboState>(combo);
  if (state == nullptr) return DefWindowProc(combo, message, wParam, lParam);
  const Message m{combo, message, wParam, lParam};
  if (const auto result = OnFieldMessage(m, *w)) return *result;
  if (const auto result = OnListMessage(m, *w, *state)) return *result;
  if (const auto result = OnTextMessage(m, *state)) return *result;
  if (const auto result = OnInputMessage(m, *state)) return *result;
  return DefWindowProc(combo, message, wParam, lParam);
}

RECT GetComboListRect(HWND combo) {
  RECT list = ComboListRectInControl(combo);
  if (list.bottom <= list.top) return RECT{};
  const HWND__* w = WindowCore::Find(combo);
  if (w == nullptr) return RECT{};
  const RECT in = GetNonClientInsets(combo);
  const int dx = w->rect.left + in.left, dy = w->rect.top + in.top;
  return RECT{list.left + dx, list.top + dy, list.right + dx, list.bottom + dy};
}

bool GetComboItemPoint(HWND combo, int index, POINT* point) {
  const ComboState* state = StateOf<ComboState>(combo);
  const RECT list = GetComboListRect(combo);
  if (state == nullptr || point == nullptr || list.bottom <= list.top) return false;
  if (index < 0 || static_cast<size_t>(index) >= state->items.size()) return false;
  const int shown = (list.bottom - list.top - 2) / DialogUnits::kListItemHeight;
  if (index >= shown) return false;  // would need scrolling: the list shows the first entries
  *point = POINT{(list.left + list.right) / 2,
                 list.top + 1 + index * DialogUnits::kListItemHeight + DialogUnits::kListItemHeight / 2};
  return true;
}
