// Focus changes as the user makes them.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// Two visible sibling controls under one popup give the tests a pair of windows to move the focus
// between.
struct Focus : ::testing::Test {
  void SetUp() override {
    top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                         nullptr, nullptr);
    a = Child(1);
    b = Child(2);
    // Creating the windows records messages too; dropping them here leaves a test with what its
    // own steps cause.
    Recorded().clear();
  }
  // Destroying the popup takes its remaining children along, so a test that destroyed b itself
  // needs no special case.
  void TearDown() override { DestroyWindow(top); }
  HWND Child(int id) {
    return CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                          reinterpret_cast<HMENU>(intptr_t{id}), nullptr, nullptr);
  }
  HWND top = nullptr, a = nullptr, b = nullptr;
};

TEST_F(Focus, KillFocusToTheOldThenSetFocusToTheNewEachNamingTheOther) {
  ASSERT_TRUE(SimulateFocus(a));
  // Giving a the focus recorded a WM_SETFOCUS of its own, which would make three entries instead
  // of the two expected below.
  Recorded().clear();
  ASSERT_TRUE(SimulateFocus(b));
  std::vector<RecordedMessage> focus;
  for (const auto& m : Recorded())
    if (m.message == WM_KILLFOCUS || m.message == WM_SETFOCUS) focus.push_back(m);
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0].window, a);
  EXPECT_EQ(focus[0].message, WM_KILLFOCUS);
  EXPECT_EQ(focus[0].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(focus[1].window, b);
  EXPECT_EQ(focus[1].message, WM_SETFOCUS);
  EXPECT_EQ(focus[1].wParam, reinterpret_cast<WPARAM>(a));
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(Focus, DisabledOrHiddenWindowsCannotTakeIt) {
  EnableWindow(a, FALSE);
  EXPECT_FALSE(SimulateFocus(a));
  ShowWindow(b, SW_HIDE);
  EXPECT_FALSE(SimulateFocus(b));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(SimulateKey(VK_RETURN, '\r'));  // no window has the focus
}

TEST_F(Focus, DisablingOrDestroyingTheFocusedWindowTakesTheFocusAway) {
  SimulateFocus(a);
  // The focus is not passed on to the sibling b: a gets one WM_KILLFOCUS and GetFocus() turns
  // null.
  EnableWindow(a, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(RecordedOf(a, WM_KILLFOCUS).size(), 1u);
  SimulateFocus(b);
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, KeysGoToTheFocusedWindow) {
  SimulateFocus(a);
  // Without this the WM_SETFOCUS of the line above would be entry 0 and shift the three key
  // messages.
  Recorded().clear();
  SimulateKey('A', 'a');
  ASSERT_EQ(Recorded().size(), 3u);
  EXPECT_EQ(Recorded()[0].message, WM_KEYDOWN);
  EXPECT_EQ(Recorded()[1].message, WM_CHAR);
  EXPECT_EQ(Recorded()[1].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(Recorded()[2].message, WM_KEYUP);
}

}  // namespace
