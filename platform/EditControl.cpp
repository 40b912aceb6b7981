// The "EDIT" class: a single-line text field.
#include <algorithm>

#include "platform/ControlPaint.h"
#include "platform/ControlState.h"
#include "platform/Input.h"

namespace {

// The stored positions can lie beyond the end once the text has become shorter, so they are
// clamped before they are used as indexes.
void Normalise(EditState& state, size_t length) {
  state.selStart = std::min(state.selStart, length);
  state.selEnd = std::min(state.selEnd, length);
}

// selStart is the anchor and selEnd the caret, so selStart is the larger one after selecting to
// the left. Code that cuts text must go through these two.
size_t SelectionLow(const EditState& s) { return std::min(s.selStart, s.selEnd); }
size_t SelectionHigh(const EditState& s) { return std::max(s.selStart, s.selEnd); }

// Replaces the selection by `insert` (cut to what the limit leaves room
// for when `limited`); true when the text changed.
bool ReplaceSelection(HWND__& w, EditState& state, const std::string& insert, bool limited) {
  Normalise(state, w.text.size());
  const size_t low = SelectionLow(state), high = SelectionHigh(state);
  // The selected characters make room for the new ones: with limit 5 and "23" selected in "1234",
  // 2 characters are kept and 3 may be inserted.
  const size_t kept = w.text.size() - (high - low);
  std::string piece = insert;
  if (limited) {
    const auto limit = static_cast<size_t>(std::max<LRESULT>(0, state.limit));
    // Text set by the program may already exceed the limit; the comparison then gives 0 where the
    // unsigned subtraction would wrap.
    piece.resize(std::min(piece.size(), limit > kept ? limit - kept : 0));
  }
  // With nothing to insert and nothing selected the text stays as it is, and the false result
  // keeps callers from sending EN_CHANGE. An empty piece with a selection still deletes it.
  if (piece.empty() && low == high) return false;
  w.text.replace(low, high - low, piece);
  state.selStart = state.selEnd = low + piece.size();
  return true;
}

// The parent is notified last, as its handler may do anything with the control, even destroy it;
// callers do not touch the state afterwards.
void Changed(HWND edit) {
  InvalidateRect(edit, nullptr, TRUE);
  NotifyParent(edit, EN_CHANGE);
}

bool Editable(const HWND__& w) { return (w.style & ES_READONLY) == 0 && (w.style & WS_DISABLED) == 0; }

LRESULT OnChar(HWND edit, HWND__& w, EditState& state, char c) {
  if (!Editable(w)) return 0;
  Normalise(state, w.text.size());
  if (c == '\b') {
    // Without a selection, Backspace first selects the character before the caret: a caret at 3
    // becomes the range 2 to 3, which is then deleted. At position 0 nothing is selected and
    // nothing changes.
    if (state.selStart == state.selEnd && state.selEnd > 0) state.selStart = state.selEnd - 1;
    if (ReplaceSelection(w, state, "", false)) Changed(edit);
    return 0;
  }
  // Control characters (Return, Escape, Tab among them) are not text.
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return 0;
  if (ReplaceSelection(w, state, std::string(1, c), true)) Changed(edit);
  return 0;
}

// Shift with an arrow, Home or End moves the caret and keeps the anchor:
// the selection grows or shrinks from where it started.
bool MoveCaretExtending(EditState& state, WPARAM key, size_t length) {
  // False for other keys lets OnKeyDown treat them as if Shift were not held.
  switch (key) {
    case VK_LEFT:
      state.selEnd = state.selEnd > 0 ? state.selEnd - 1 : 0;
      return true;
    case VK_RIGHT:
      state.selEnd = std::min(state.selEnd + 1, length);
      return true;
    case VK_HOME:
      state.selEnd = 0;
      return true;
    case VK_END:
      state.selEnd = length;
      return true;
    default:
      return false;
  }
}

LRESULT OnKeyDown(HWND edit, HWND__& w, EditState& state, WPARAM key, LPARAM lParam) {
  Normalise(state, w.text.size());
  if (GetKeyState(VK_SHIFT) < 0 && MoveCaretExtending(state, key, w.text.size())) {
    InvalidateRect(edit, nullptr, TRUE);
    return 0;
  }
  switch (key) {
    case 'A':
      // Control+A selects the whole text, ready to be typed over.
      if (GetKeyState(VK_CONTROL) >= 0) return DefWindowProc(edit, WM_KEYDOWN, key, lParam);
      state.selStart = 0;
      state.selEnd = w.text.size();
      break;
    case VK_LEFT: {
      // An existing selection collapses to its left end without a further step: with 1 to 3
      // selected, Left puts the caret at 1 and Right puts it at 3.
      const size_t caret =
          state.selStart != state.selEnd ? SelectionLow(state) : (state.selEnd > 0 ? state.selEnd - 1 : 0);
      state.selStart = state.selEnd = caret;
      break;
    }
    case VK_RIGHT: {
      const size_t caret =
          state.selStart != state.selEnd ? SelectionHigh(state) : std::min(state.selEnd + 1, w.text.size());
      state.selStart = state.selEnd = caret;
      break;
    }
    case VK_HOME:
      state.selStart = state.selEnd = 0;
      break;
    case VK_END:
      state.selStart = state.selEnd = w.text.size();
      break;
    case VK_DELETE:
      if (!Editable(w)) return 0;
      // The mirror of Backspace: the character after the caret is selected and deleted. At the end
      // of the text the range stays empty and no change is reported.
      if (state.selStart == state.selEnd) state.selEnd = std::min(state.selEnd + 1, w.text.size());
      if (ReplaceSelection(w, state, "", false)) Changed(edit);
      return 0;
    default:
      // Return, Escape and Tab get from here to the dialog's keyboard handling, so this call must
      // stay for keys the field does not use.
      return DefWindowProc(edit, WM_KEYDOWN, key, lParam);
  }
  InvalidateRect(edit, nullptr, TRUE);
  return 0;
}

// Negative values mean the end of the text, which is how (0, -1) selects everything; larger ones
// are clamped to the length.
size_t SelectionIndex(WPARAM value, size_t length) {
  const auto signedValue = static_cast<intptr_t>(value);
  if (signedValue < 0) return length;
  return std::min(static_cast<size_t>(signedValue), length);
}

}  // namespace

LRESULT EditWindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* w = WindowCore::Find(edit);
  if (w == nullptr) return 0;
  // The state is created with the first creation message; until it exists, messages get default
  // processing only.
  if (message == WM_NCCREATE && w->control == nullptr) w->control = std::make_unique<EditState>();
  EditState* state = StateOf<EditState>(edit);
  if (state == nullptr) return DefWindowProc(edit, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(edit, &paint);
      PaintEdit(edit, dc);
      EndPaint(edit, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as dealt with, so the class brush fill of DefWindowProc is not used
      // and painting is left to WM_PAINT.
      return 1;
    case WM_SETTEXT: {
      // Text set by the program is not held by the typing limit.
      const LRESULT result = DefWindowProc(edit, message, wParam, lParam);
      // The old positions mean nothing in the new text, so the caret returns to the start. No
      // EN_CHANGE is sent on this path.
      state->selStart = state->selEnd = 0;
      return result;
    }
    case WM_CHAR:
      return OnChar(edit, *w, *state, static_cast<char>(wParam));
    case WM_KEYDOWN:
      return OnKeyDown(edit, *w, *state, wParam, lParam);
    case EM_SETSEL: {
      const auto start = static_cast<intptr_t>(wParam);
      if (start < 0) {
        state->selStart = state->selEnd;  // removes the selection, keeps the caret
      } else {
        state->selStart = SelectionIndex(wParam, w->text.size());
        state->selEnd = SelectionIndex(static_cast<WPARAM>(lParam), w->text.size());
      }
      InvalidateRect(edit, nullptr, TRUE);
      return 0;
    }
    case EM_GETSEL: {
      Normalise(*state, w->text.size());
      const auto low = static_cast<DWORD>(SelectionLow(*state)),
                 high = static_cast<DWORD>(SelectionHigh(*state));
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = low;
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = high;
      // The result holds only 16 bits per position; callers with longer texts need the two
      // pointers, which receive the full values.
      return MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high));
    }
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      // Held by the typing limit, but read-only and disabled fields are not excluded here as they
      // are in OnChar.
      if (ReplaceSelection(*w, *state, text != nullptr ? text : "", true)) Changed(edit);
      return 0;
    }
    case EM_LIMITTEXT:
      state->limit =
          wParam == 0 ? kLargestEditLimit : static_cast<LRESULT>(std::min<WPARAM>(wParam, kLargestEditLimit));
      return 0;
    case EM_GETLIMITTEXT:
      return state->limit;
    case EM_SETREADONLY:
      if (wParam != 0)
        w->style |= ES_READONLY;
      else
        w->style &= ~ES_READONLY;
      InvalidateRect(edit, nullptr, TRUE);
      return TRUE;
    case WM_LBUTTONDOWN:
      SetFocus(edit);
      // Moving the focus runs other handlers that may destroy this control, so the state is looked
      // up again before it and the window are used.
      if (StateOf<EditState>(edit) == state) {
        // The caret goes where the user clicked; Shift extends the selection there.
        const size_t at = EditIndexAt(edit, GET_X_LPARAM(lParam));
        // Without Shift the anchor moves along and the selection becomes empty; with Shift it
        // stays, and the text between it and the click is selected.
        if ((wParam & MK_SHIFT) == 0) state->selStart = at;
        state->selEnd = at;
        InvalidateRect(edit, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      // A double click selects the whole number, ready to be typed over.
      SetFocus(edit);
      if (StateOf<EditState>(edit) == state) {
        state->selStart = 0;
        state->selEnd = w->text.size();
        InvalidateRect(edit, nullptr, TRUE);
      }
      return 0;
    case WM_MOUSEMOVE:
      // Dragging with the button held selects from where the press was.
      if ((wParam & MK_LBUTTON) != 0 && state->focused) {
        state->selEnd = EditIndexAt(edit, GET_X_LPARAM(lParam));
        InvalidateRect(edit, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state->focused = message == WM_SETFOCUS;
      InvalidateRect(edit, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(edit, message, wParam, lParam);
  }
}
