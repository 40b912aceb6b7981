// Check boxes, push-like check boxes and radio groups under the user's clicks.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// The tests build a dialog from template 100 or 200 with ClickRecorder as its procedure, act on
// its buttons by simulated clicks or by messages, and then compare two things: the check state
// read through Check and the ids gathered in `clicked`. That list is shared by the whole file, so
// each test clears it before creating its dialog. Together the two show whether an action changed
// a box, notified the parent, or did both.
std::vector<int> clicked;
INT_PTR ClickRecorder(HWND, UINT message, WPARAM w, LPARAM) {
  // WM_COMMAND carries the control's id in the low word and the notification code in the high
  // word. The test on the code keeps other notifications out of the list.
  if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED) clicked.push_back(LOWORD(w));
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

LRESULT Check(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0); }

TEST(Buttons, CheckBoxesToggleThenNotify) {
  clicked.clear();
  const TestDialog dialog(100, ClickRecorder);
  ShowWindow(dialog.window, SW_SHOW);
  for (int id : {14, 15}) {
    EXPECT_EQ(Check(dialog.item(id)), BST_UNCHECKED);
    SimulateClickControl(dialog.item(id));
    EXPECT_EQ(Check(dialog.item(id)), BST_CHECKED) << id;
    EXPECT_EQ(GetFocus(), dialog.item(id));
    SimulateClickControl(dialog.item(id));
    EXPECT_EQ(Check(dialog.item(id)), BST_UNCHECKED) << id;
  }
  // Two clicks on each box, in the loop's order: unchecking notifies just as checking does.
  EXPECT_EQ(clicked, (std::vector<int>{14, 14, 15, 15}));
  SimulateClickControl(dialog.item(13));  // a push button only notifies
  EXPECT_EQ(Check(dialog.item(13)), BST_UNCHECKED);
  EXPECT_EQ(clicked.back(), 13);
}

TEST(Buttons, DisabledBoxIgnoresClicksAndSetCheckDoesNotNotify) {
  clicked.clear();
  const TestDialog dialog(100, ClickRecorder);
  ShowWindow(dialog.window, SW_SHOW);
  EnableWindow(dialog.item(14), FALSE);
  EXPECT_FALSE(SimulateClickControl(dialog.item(14)));
  EXPECT_EQ(Check(dialog.item(14)), BST_UNCHECKED);
  // BM_SETCHECK reaches a disabled box too, and changes its state without a WM_COMMAND.
  SendMessage(dialog.item(14), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(dialog.item(14)), BST_CHECKED);
  EXPECT_TRUE(clicked.empty());
}

TEST(Buttons, RadioCheckedByClickUnchecksItsGroupOnly) {
  clicked.clear();
  const TestDialog dialog(200, ClickRecorder);
  ShowWindow(dialog.window, SW_SHOW);
  SendMessage(dialog.item(24), BM_SETCHECK, BST_CHECKED, 0);  // another group
  SendMessage(dialog.item(21), BM_SETCHECK, BST_CHECKED, 0);
  SimulateClickControl(dialog.item(23));
  EXPECT_EQ(Check(dialog.item(21)), BST_UNCHECKED);
  EXPECT_EQ(Check(dialog.item(22)), BST_UNCHECKED);
  EXPECT_EQ(Check(dialog.item(23)), BST_CHECKED);
  EXPECT_EQ(Check(dialog.item(24)), BST_CHECKED);
  SimulateClickControl(dialog.item(23));  // the checked one again: still checked, notified again
  EXPECT_EQ(Check(dialog.item(23)), BST_CHECKED);
  EXPECT_EQ(clicked, (std::vector<int>{23, 23}));
  // The arguments are the first id, the last id and the one to check: 22 gets the mark and 23
  // loses it.
  EXPECT_TRUE(CheckRadioButton(dialog.window, 21, 23, 22));
  EXPECT_EQ(IsDlgButtonChecked(dialog.window, 22), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog.window, 23), BST_UNCHECKED);
}

TEST(Buttons, ClickOnAGroupBoxOrLabelReachesNoControl) {
  clicked.clear();
  const TestDialog dialog(100, ClickRecorder);
  ShowWindow(dialog.window, SW_SHOW);
  // Showing the dialog sets a focus, so it is read after that and before the click.
  const HWND before = GetFocus();
  // Inside the "Filter Options" frame, away from every control.
  EXPECT_TRUE(SimulateClick(dialog.window, 200, 200));
  EXPECT_EQ(GetFocus(), before);
  EXPECT_TRUE(clicked.empty());
}

TEST(Buttons, BmClickClicks) {
  clicked.clear();
  const TestDialog dialog(100, ClickRecorder);
  // The dialog is not shown here: the message alone toggles the box and notifies.
  SendMessage(dialog.item(14), BM_CLICK, 0, 0);
  EXPECT_EQ(Check(dialog.item(14)), BST_CHECKED);
  EXPECT_EQ(clicked, (std::vector<int>{14}));
}

}  // namespace
