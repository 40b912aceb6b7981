// What the predefined controls share, and the dialog-item helpers.
#include "platform/ControlState.h"

// The type is a number within the masked bits, not a set of flags, so it is compared whole.
// BS_PUSHLIKE lies outside that number and is heeded for check boxes only; a radio button keeps
// its circle. Types not listed count as plain push buttons.
ButtonKind KindOf(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON:
      return ButtonKind::DefaultPush;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return (style & BS_PUSHLIKE) != 0 ? ButtonKind::PushLikeCheck : ButtonKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return ButtonKind::Radio;
    case BS_GROUPBOX:
      return ButtonKind::GroupBox;
    default:
      return ButtonKind::Push;
  }
}

void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (parent == nullptr) return;
  // The control's id goes in the low word and the code in the high word; lParam carries the
  // handle.
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
              reinterpret_cast<LPARAM>(control));
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

// Both ends of the range are included and ids without a control are skipped. With 10 to 12 and
// check 11, buttons 10 and 12 are cleared and 11 is set; a check outside the range clears them
// all.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int check) {
  if (WindowCore::Find(dialog) == nullptr) return FALSE;
  for (int id = firstId; id <= lastId; ++id)
    if (const HWND button = GetDlgItem(dialog, id); button != nullptr)
      SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, maxCount));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}
