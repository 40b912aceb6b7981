// Dialogs built from templates: geometry in pixels, texts, styles, ids, and
// the dialog's own handling of closing, Return and Escape.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// The tests create dialogs from templates 100 and 200 and check them from the outside: converted
// sizes and positions, texts and styles, window counts after destruction, and the commands that
// keys and the close box produce. ChildRect turns a control's screen rectangle into the dialog's
// client coordinates, in which the expected positions are written. The key tests share `commands`,
// filled by RecordingDialogProc, which has to be emptied before each use.
RECT ChildRect(HWND dialog, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  ScreenToClient(dialog, &topLeft);
  return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

TEST(DialogUnits, ClassicBaseUnitsAndRounding) {
  // Horizontal units are quarters of 6 pixels and vertical ones eighths of 13: 408 * 6 / 4 = 612,
  // and 165 * 13 / 8 = 268.125, which gives 268.
  EXPECT_EQ(DialogUnits::ToPixelsX(408), 612);
  EXPECT_EQ(DialogUnits::ToPixelsY(165), 268);
  EXPECT_EQ(DialogUnits::ToPixelsX(7), 11);  // 10.5 rounds away from zero
  EXPECT_EQ(DialogUnits::ToPixelsY(13), 21);
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(GetDialogBaseUnits())), 6);
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(GetDialogBaseUnits())), 13);
}

TEST(DialogTemplate, OuterSizeIsClientPlusClassicFrame) {
  const TestDialog dialog(100);
  ASSERT_NE(dialog.window, nullptr);
  RECT outer, client;
  GetWindowRect(dialog.window, &outer);
  GetClientRect(dialog.window, &client);
  EXPECT_EQ(client.right, 612);
  EXPECT_EQ(client.bottom, 268);
  EXPECT_EQ(outer.right - outer.left, 612 + 2 * 3);
  // The height adds an 18-pixel caption to the 3-pixel frame above and below: 268 + 18 + 6 = 292.
  EXPECT_EQ(outer.bottom - outer.top, 268 + 18 + 2 * 3);
  EXPECT_EQ(TextOf(dialog.window), "Finestra di dialogo");
  EXPECT_FALSE(IsWindowVisible(dialog.window));  // the template has no WS_VISIBLE
  EXPECT_TRUE(IsDialogWindow(dialog.window));
}

TEST(DialogTemplate, ControlsAtTheirPixelPositions) {
  const TestDialog dialog(100);
  // Position and size are converted separately and then added. For the push button, x 59 gives
  // 88.5, so 89, and width 21 gives 31.5, so 32: the right edge is 121. Converting 59 + 21 = 80 in
  // one step would give 120.
  struct Case {
    int id;
    RECT expected;
  } cases[] = {
      {10, {54, 80, 54 + 66, 80 + 21}},     // edit 36, 49, 44, 13
      {11, {18, 26, 18 + 102, 26 + 21}},    // drop-down list: the field height only
      {13, {89, 237, 89 + 32, 237 + 18}},   // push button 59, 146, 21, 11
      {16, {17, 197, 17 + 101, 197 + 21}},  // label 11, 121, 67, 13
  };
  for (const Case& c : cases) {
    const RECT r = ChildRect(dialog.window, dialog.item(c.id));
    EXPECT_EQ(r.left, c.expected.left) << c.id;
    EXPECT_EQ(r.top, c.expected.top) << c.id;
    EXPECT_EQ(r.right, c.expected.right) << c.id;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.id;
  }
  // The edit's flat border became the sunken 2-pixel edge.
  RECT client;
  GetClientRect(dialog.item(10), &client);
  // The edge takes 2 pixels on each side: 66 - 4 = 62 wide and 21 - 4 = 17 high.
  EXPECT_EQ(client.right, 62);
  EXPECT_EQ(client.bottom, 17);
}

TEST(DialogTemplate, TextsStylesIdsAndParents) {
  const TestDialog dialog(100);
  EXPECT_EQ(TextOf(dialog.item(10)), "12.5");
  EXPECT_EQ(TextOf(dialog.item(13)), "Path");
  // The dialog itself is hidden here, which makes every child invisible. The style bit is what
  // shows that 17 is hidden in its own right.
  EXPECT_FALSE(IsWindowVisible(dialog.item(17)) ||
               (GetWindowLongPtr(dialog.item(17), GWL_STYLE) & WS_VISIBLE));
  EXPECT_FALSE(IsWindowEnabled(dialog.item(18)));
  EXPECT_TRUE(IsWindowEnabled(dialog.item(10)));
  EXPECT_EQ(GetDlgCtrlID(dialog.item(14)), 14);
  EXPECT_EQ(GetParent(dialog.item(14)), dialog.window);
  // The group box has the id -1, so it is looked up by its text.
  const HWND group = FindChildByText(dialog.window, "Filter Options");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(GetDlgCtrlID(group), -1);
  EXPECT_EQ(GetWindowLongPtr(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
  EXPECT_EQ(GetDlgItem(dialog.window, 999), nullptr);
}

TEST(DialogTemplate, MissingTemplateGivesNull) {
  EXPECT_EQ(CreateDialogParam(TestModule(), 12345, nullptr, nullptr, 0), nullptr);
  // No module and no resource context: nothing to build from.
  EXPECT_EQ(CreateDialogParam(nullptr, 100, nullptr, nullptr, 0), nullptr);
  // While this object lives, a null module is resolved through the context, so the call that just
  // failed now finds template 100.
  const ScopedResourceContext context(TestModule());
  const HWND fromContext = CreateDialogParam(nullptr, 100, nullptr, nullptr, 0);
  EXPECT_NE(fromContext, nullptr);
  // No TestDialog owns this window, so the test destroys it itself.
  DestroyWindow(fromContext);
}

TEST(DialogTemplate, DestroyingTheDialogFreesEveryWindow) {
  // Windows and device contexts are counted beforehand, so the checks depend only on what this
  // dialog adds. The inner block ends the dialog's life before the second count.
  const int before = GetWindowCount();
  const int dcsBefore = GetDcCount();
  {
    const TestDialog dialog(100);
    // One window for the dialog and one for each template item.
    EXPECT_EQ(GetWindowCount(), before + 1 + static_cast<int>(test_templates::kItems.size()));
  }
  EXPECT_EQ(GetWindowCount(), before);
  EXPECT_EQ(GetDcCount(), dcsBefore);
}

// A dialog procedure that records the commands it gets.
std::vector<int> commands;
// Only the id is kept, not the notification code. TRUE tells the dialog that the command was
// handled.
INT_PTR RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND) {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// The dialog is built as a member before SetUp runs, so the clear also drops commands sent during
// its creation. It comes before ShowWindow, so a command sent by showing would be recorded.
struct DialogKeys : ::testing::Test {
  void SetUp() override {
    commands.clear();
    ShowWindow(dialog.window, SW_SHOW);
  }
  TestDialog dialog{100, RecordingDialogProc};
};

TEST_F(DialogKeys, ShowingGivesTheFirstTabStopTheFocus) { EXPECT_EQ(GetFocus(), dialog.item(10)); }

TEST_F(DialogKeys, ReturnInAnEditSendsIdOkEscapeIdCancel) {
  // Keys go to the window with the focus, which is edit 10 once the dialog is shown.
  SimulateKey(VK_RETURN, '\r');
  SimulateKey(VK_ESCAPE, 27);
  EXPECT_EQ(commands, (std::vector<int>{IDOK, IDCANCEL}));
  EXPECT_EQ(TextOf(dialog.item(10)), "12.5");  // neither key reached the text
}

TEST_F(DialogKeys, ReturnOnAFocusedPushButtonSendsItsOwnId) {
  // With the focus on button 13, Return sends 13 in place of IDOK.
  SimulateFocus(dialog.item(13));
  SimulateKey(VK_RETURN, '\r');
  EXPECT_EQ(commands, (std::vector<int>{13}));
}

TEST_F(DialogKeys, TabMovesToTheNextVisibleEnabledTabStop) {
  SimulateKey(VK_TAB, '\t');
  EXPECT_EQ(GetFocus(), dialog.item(11));
  for (int i = 0; i < 5; ++i)
    SimulateKey(VK_TAB, '\t');  // 12, 13, 14, 15, then around past the hidden and disabled
  EXPECT_EQ(GetFocus(), dialog.item(10));
}

TEST_F(DialogKeys, CloseBecomesCancel) {
  SimulateCloseBox(dialog.window);
  EXPECT_EQ(commands, (std::vector<int>{IDCANCEL}));
  // The procedure only records the command and does not end the dialog, so the window is still
  // there.
  EXPECT_TRUE(IsWindow(dialog.window));
}

TEST(DialogEnd, EndDialogHidesAndShowingRestoresTheFocus) {
  const TestDialog dialog(100);
  ShowWindow(dialog.window, SW_SHOW);
  SimulateFocus(dialog.item(13));
  // EndDialog hides the window and stores the result, but does not destroy it, so both can still
  // be read and the dialog shown again.
  EXPECT_TRUE(EndDialog(dialog.window, 7));
  EXPECT_TRUE(IsWindow(dialog.window));
  EXPECT_FALSE(IsWindowVisible(dialog.window));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetDialogResult(dialog.window), 7);
  ShowWindow(dialog.window, SW_SHOW);
  // The focus returns to the button that had it before the hiding, not to the first tab stop, 10.
  EXPECT_EQ(GetFocus(), dialog.item(13));
}

TEST(DialogEnd, DefaultButtonTakesReturnEvenWhenHidden) {
  commands.clear();
  const TestDialog dialog(200, RecordingDialogProc);
  ShowWindow(dialog.window, SW_SHOW);
  // Only the low word is the default button's id; the high word carries the DC_HASDEFID mark.
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(dialog.window, DM_GETDEFID, 0, 0))), 1);
  SimulateKey(VK_RETURN, '\r');
  EXPECT_EQ(commands, (std::vector<int>{1}));
}

}  // namespace
