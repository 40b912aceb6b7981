// The dialog window's own processing and the dialog keyboard handling.
#include <algorithm>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Input.h"
#include "platform/SysColors.h"
#include "platform/WindowObject.h"

namespace {

// Set by HandleKey and collected by TakeKeyHandledFlag, because the result of WM_KEYDOWN does not
// tell whether a dialog used the key. Each thread has its own.
thread_local bool keyHandled = false;

// Null for a destroyed window and for one that is not a dialog. The window owns the data, so the
// pointer must be fetched again after a call that may destroy it.
DialogData* DataOf(HWND window) {
  HWND__* w = WindowCore::Find(window);
  return w == nullptr ? nullptr : w->dialog.get();
}

// Push-like check boxes look like push buttons but do not count, so Return on one goes to the
// default button.
bool IsPushButton(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || w->className != "BUTTON" || (w->style & BS_PUSHLIKE) != 0) return false;
  const DWORD kind = w->style & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// The first default push button in child order wins. The id is in the low word and the marker in
// the high word, so callers must take LOWORD.
LRESULT DefaultId(HWND dialog) {
  const HWND__* w = WindowCore::Find(dialog);
  if (w != nullptr)
    for (HWND child : w->children)
      if (const HWND__* c = WindowCore::Find(child);
          c != nullptr && c->className == "BUTTON" && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        return MAKELPARAM(static_cast<WORD>(c->id), static_cast<WORD>(DC_HASDEFID));
  return MAKELPARAM(static_cast<WORD>(IDOK), static_cast<WORD>(DC_HASDEFID));
}

// A disabled button suppresses the command, but an id without any control is still sent, with a
// null handle in lParam. That lets Return reach a dialog that has no IDOK button.
void SendCommand(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  if (button != nullptr && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

LRESULT EraseDialog(HWND dialog, HDC dc) {
  RECT client{};
  GetClientRect(dialog, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  return 1;
}

}  // namespace

namespace DialogManager {

// Starts with the window itself and climbs the parents, so the innermost dialog is found when
// dialogs are nested.
HWND DialogOf(HWND window) {
  for (HWND current = window; current != nullptr;) {
    const HWND__* w = WindowCore::Find(current);
    if (w == nullptr) return nullptr;
    if (w->dialog != nullptr) return current;
    current = w->parent;
  }
  return nullptr;
}

bool HandleKey(HWND window, int virtualKey) {
  const HWND dialog = DialogOf(window);
  if (dialog == nullptr) return false;
  // Stays set even if no command goes out, for instance when the default button is disabled: the
  // dialog has still used up the key.
  keyHandled = true;
  switch (virtualKey) {
    case VK_RETURN:
      if (window != dialog && IsPushButton(window))
        SendCommand(dialog, GetDlgCtrlID(window));
      else
        SendCommand(dialog, LOWORD(static_cast<uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0))));
      return true;
    case VK_ESCAPE:
      // Unlike Return, Escape sends its command even when the cancel button is disabled.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return true;
    case VK_TAB: {
      // Shift+Tab goes back.
      const BOOL backwards = GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE;
      // From the dialog itself there is no current control, so null is passed and the search
      // yields the first stop, or the last one when going back.
      const HWND next = GetNextDlgTabItem(dialog, window == dialog ? nullptr : window, backwards);
      if (next != nullptr) {
        SetFocus(next);
        // Tabbing into an edit field selects its text, ready to be typed over.
        if (const HWND__* n = WindowCore::Find(next); n != nullptr && n->className == "EDIT")
          SendMessage(next, EM_SETSEL, 0, -1);
      }
      return true;
    }
    default:
      keyHandled = false;
      return false;
  }
}

// Reading clears the flag, so one key press cannot be counted again for the next.
bool TakeKeyHandledFlag() {
  const bool handled = keyHandled;
  keyHandled = false;
  return handled;
}

}  // namespace DialogManager

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogData* data = DataOf(dialog);
  if (data == nullptr) return DefWindowProc(dialog, message, wParam, lParam);
  if (data->procedure != nullptr) {
    // Cleared before each call, so a procedure that returns nonzero without setting a result
    // yields 0 and not the value of an earlier message.
    data->msgResult = 0;
    const INT_PTR handled = data->procedure(dialog, message, wParam, lParam);
    if (handled != 0) {
      if (message == WM_INITDIALOG) return handled;
      // The procedure may have destroyed the dialog, and its data with it, so the data is looked
      // up again before the result is read.
      DialogData* still = DataOf(dialog);
      return still != nullptr ? still->msgResult : 0;
    }
  }
  switch (message) {
    case WM_INITDIALOG:
      return data->procedure == nullptr ? TRUE : FALSE;
    case WM_CLOSE:
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_ERASEBKGND:
      return EraseDialog(dialog, reinterpret_cast<HDC>(wParam));
    case DM_GETDEFID:
      return DefaultId(dialog);
    case WM_SETFOCUS:
      // The dialog itself passes the focus on to its first control.
      if (const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE); first != nullptr) SetFocus(first);
      return 0;
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// The data is attached before the message is passed on, so the dialog procedure already receives
// WM_NCCREATE. A window of this class created without a parameter gets default data and still
// counts as a dialog.
LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    HWND__* w = WindowCore::Find(dialog);
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (w != nullptr && w->dialog == nullptr) {
      w->dialog = std::make_unique<DialogData>();
      if (create != nullptr && create->lpCreateParams != nullptr)
        *w->dialog = *static_cast<const DialogData*>(create->lpCreateParams);
    }
  }
  return DefDlgProc(dialog, message, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogData* data = DataOf(dialog);
  if (data == nullptr) return FALSE;
  // Stored before hiding, so that handlers run by ShowWindow already see the new result.
  data->result = result;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

INT_PTR GetDialogResult(HWND dialog) {
  const DialogData* data = DataOf(dialog);
  return data == nullptr ? 0 : data->result;
}

bool IsDialogWindow(HWND window) { return DataOf(window) != nullptr; }

// Goes by each child's own style bits and not by whether it can be seen on screen, so it also
// works while the dialog is still hidden. A control that is null or not a stop itself gives the
// first stop, or the last when going back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const HWND__* w = WindowCore::Find(dialog);
  if (w == nullptr) return nullptr;
  std::vector<HWND> stops;
  for (HWND child : w->children)
    if (const HWND__* c = WindowCore::Find(child); c != nullptr && (c->style & WS_TABSTOP) != 0 &&
                                                   (c->style & WS_VISIBLE) != 0 &&
                                                   (c->style & WS_DISABLED) == 0)
      stops.push_back(child);
  if (stops.empty()) return nullptr;
  const auto at = std::find(stops.begin(), stops.end(), control);
  if (at == stops.end()) return previous ? stops.back() : stops.front();
  const auto index = static_cast<size_t>(at - stops.begin());
  // Adding the size first keeps the unsigned index from wrapping below zero: with 3 stops, going
  // back from 0 gives (0 + 3 - 1) % 3 = 2.
  return previous ? stops[(index + stops.size() - 1) % stops.size()] : stops[(index + 1) % stops.size()];
}
