#pragma once
// Inside the window layer: the state each predefined control keeps, shared
// by its window procedure, its painting and the input simulation.
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/WindowObject.h"

struct ButtonState : ControlData {
  LRESULT check = BST_UNCHECKED;
  bool pushed = false;
  bool tracking = false;  // pressed with the mouse, not yet released
  bool focused = false;
};

struct EditState : ControlData {
  LRESULT limit = kDefaultEditLimit;
  size_t selStart = 0;
  size_t selEnd = 0;  // the caret
  bool focused = false;
};

struct ComboItem {
  std::string text;
  LPARAM data = 0;
};

struct ComboState : ControlData {
  std::vector<ComboItem> items;
  int selection = -1;
  bool dropped = false;
  int listHeight = 0;  // height the list may take below the field
  bool focused = false;
};

// A user's choice of item wParam in the open list of a combo box (what its
// list window reports to it on a click).
constexpr UINT kComboChooseItem = WM_USER + 0x7F01;

enum class ButtonKind { Push, DefaultPush, PushLikeCheck, Check, Radio, GroupBox };
ButtonKind KindOf(DWORD style);

// The control state of a window, when it has that kind.
template <typename State>
State* StateOf(HWND window) {
  HWND__* w = WindowCore::Find(window);
  return w == nullptr ? nullptr : dynamic_cast<State*>(w->control.get());
}

// Notifies the control's parent: WM_COMMAND (id, code) with the control's handle.
void NotifyParent(HWND control, WORD code);

// The rectangle of an open list, in the combo box's own client coordinates
// (it extends below the field), and the number of items it shows.
RECT ComboListRectInControl(HWND combo);
