/*
 * Reads a dialog's controls through window calls and messages. A missing control gives an empty
 * string or false, the same answer as an empty or unchecked one.
 */
#include "hostkit/DialogReader.h"

#include <vector>

#include "platform/Platform.h"
#include "protocol/StatusTexts.h"

std::string ControlText(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return {};
  const int length = GetWindowTextLength(control);
  // One character more than the reported length, for the terminator; the returned string ends at
  // the first zero.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(control, text.data(), length + 1);
  return text.data();
}

std::string SelectedListText(HWND dialog, int id) {
  const HWND list = GetDlgItem(dialog, id);
  if (list == nullptr) return {};
  const auto index = SendMessage(list, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers CB_ERR, which is negative, when nothing is selected.
  if (index < 0) return {};
  char text[256] = {};
  SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

bool IsChecked(HWND dialog, int id) {
  const HWND box = GetDlgItem(dialog, id);
  return box != nullptr && SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsControlEnabled(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  return control != nullptr && IsWindowEnabled(control);
}

// The label's text counts only while the label is enabled; a missing label reads as disabled and
// so gives ok too.
std::string DialogStatusText(HWND dialog) {
  return IsControlEnabled(dialog, DialogControl::Status) ? ControlText(dialog, DialogControl::Status)
                                                         : StatusText::Ok;
}
