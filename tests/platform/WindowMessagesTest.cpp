// Sent and posted messages, the pump, text and state of plain windows.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"

namespace {

// One visible popup at 10, 20 whose messages are recorded. The teardown expects no window to be
// left, so a test must destroy further top-level windows itself, while children go with the popup.
struct Windows : ::testing::Test {
  void SetUp() override {
    // Cleared before the window is made, not after, so that the creation messages stay on record
    // for the tests.
    Recorded().clear();
    top = CreateWindowEx(0, RecorderClass(), "top", WS_POPUP | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr,
                         nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(top);
    // Runs what is still queued, so nothing a test posted spills into the next one.
    PumpMessages();
    EXPECT_EQ(GetWindowCount(), 0);
  }
  HWND top = nullptr;
};

TEST_F(Windows, CreationSendsNcCreateThenCreate) {
  ASSERT_NE(top, nullptr);
  ASSERT_GE(Recorded().size(), 2u);
  // These are checked by position, so nothing may reach the window ahead of WM_NCCREATE.
  EXPECT_EQ(Recorded()[0].message, WM_NCCREATE);
  EXPECT_EQ(Recorded()[1].message, WM_CREATE);
}

TEST_F(Windows, SentMessagesRunAtOncePostedOnesWhenPumped) {
  Recorded().clear();
  PostMessage(top, WM_APP + 1, 1, 0);
  SendMessage(top, WM_APP + 2, 2, 0);
  PostMessage(top, WM_APP + 3, 3, 0);
  // Only the sent message has run so far; the two posted ones wait in the queue and run in the
  // order of posting, giving 2, 1, 3.
  ASSERT_EQ(Recorded().size(), 1u);
  EXPECT_EQ(Recorded()[0].message, WM_APP + 2u);
  EXPECT_EQ(GetQueuedMessageCount(), 2);
  EXPECT_EQ(PumpMessages(), 2);
  // The pump may also deliver system messages such as WM_PAINT to the visible window; values below
  // WM_APP are left out of the comparison.
  std::vector<UINT> order;
  for (const auto& m : Recorded())
    if (m.message >= WM_APP) order.push_back(m.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_APP + 2, WM_APP + 1, WM_APP + 3}));
}

TEST_F(Windows, MessagePostedWhilePumpingIsProcessedInTheSamePump) {
  // A lambda can serve as a window procedure only if it captures nothing, so the target has to be
  // static.
  static HWND target;
  target = top;
  WNDCLASS cls;
  cls.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_APP) PostMessage(target, WM_APP + 9, 0, 0);
    return DefWindowProc(w, m, wp, lp);
  };
  cls.lpszClassName = "Reposter";
  RegisterClass(&cls);
  const HWND reposter =
      CreateWindowEx(0, "Reposter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessage(reposter, WM_APP, 0, 0);
  // The count is 2 although one message was posted before the call: the handler's own post is
  // picked up before the pump returns.
  EXPECT_EQ(PumpMessages(), 2);
  EXPECT_EQ(RecordedOf(top, WM_APP + 9).size(), 1u);
  // It has no parent that would take it along, and the teardown checks that no window remains.
  DestroyWindow(reposter);
}

TEST_F(Windows, PostedMessageToADestroyedWindowIsDropped) {
  const HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, top,
                                    reinterpret_cast<HMENU>(intptr_t{5}), nullptr, nullptr);
  PostMessage(child, WM_APP, 0, 0);
  DestroyWindow(child);
  EXPECT_FALSE(IsWindow(child));
  // Destroying the child recorded messages; without this the check after the pump could not tell
  // old entries from new ones.
  Recorded().clear();
  PumpMessages();
  EXPECT_TRUE(Recorded().empty() || Recorded().back().message != WM_APP);
  // New messages to the dead handle are turned down at once: posting reports FALSE and sending
  // yields 0.
  EXPECT_EQ(PostMessage(child, WM_APP, 0, 0), FALSE);
  EXPECT_EQ(SendMessage(child, WM_APP, 0, 0), 0);
}

// Handles are addresses: a window made where a destroyed one lived must
// show its own state, and the destroyed one none, however often the old
// handle was looked up before.
TEST_F(Windows, AHandleLookedUpOftenNamesOnlyTheLiveWindowAtItsAddress) {
  char text[16] = {};
  // Making and destroying a window eight times gives an address a good chance of being used again,
  // and the changing name tells the windows apart.
  for (int round = 0; round < 8; ++round) {
    const std::string name = "field " + std::to_string(round);
    const HWND child = CreateWindowEx(0, RecorderClass(), name.c_str(), WS_CHILD, 0, 0, 10, 10, top,
                                      reinterpret_cast<HMENU>(intptr_t{7}), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // Looking repeatedly puts any remembered lookup in place before the window is destroyed, so a
    // stale one would show in the checks that follow.
    for (int look = 0; look < 3; ++look) {
      ASSERT_EQ(GetWindowText(child, text, sizeof text), static_cast<int>(name.size()));
      EXPECT_EQ(std::string(text), name);
      EXPECT_EQ(GetDlgItem(top, 7), child);
    }
    DestroyWindow(child);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetWindowText(child, text, sizeof text), 0);
    EXPECT_EQ(GetDlgItem(top, 7), nullptr);
  }
}

TEST_F(Windows, GetMessageReturnsZeroForQuit) {
  PostMessage(top, WM_APP, 7, 0);
  PostQuitMessage(3);
  MSG msg;
  // The quit request does not overtake the message posted before it, so the first call still
  // returns nonzero.
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_APP);
  DispatchMessage(&msg);
  // The new window still needs painting: WM_PAINT comes after the posted messages.
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  EXPECT_EQ(msg.message, WM_QUIT);
  // The exit code given to PostQuitMessage arrives in wParam.
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Windows, DestroyOrderParentFirstThenChildrenNcDestroyChildrenFirst) {
  const HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, top,
                                    reinterpret_cast<HMENU>(intptr_t{5}), nullptr, nullptr);
  // Leaves the destruction messages alone on record; the order below then shows the parent's
  // WM_DESTROY first and its WM_NCDESTROY last, around both of the child's.
  Recorded().clear();
  DestroyWindow(top);
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& m : Recorded())
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) order.emplace_back(m.window, m.message);
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(child));
  // Already destroyed by the test, so the teardown must not be handed the old handle.
  top = nullptr;
}

TEST_F(Windows, TextStateAndRelations) {
  const HWND child = CreateWindowEx(0, RecorderClass(), "abc", WS_CHILD | WS_VISIBLE, 5, 6, 50, 20, top,
                                    reinterpret_cast<HMENU>(intptr_t{42}), nullptr, nullptr);
  EXPECT_EQ(GetWindowTextLength(child), 3);
  char small[3];
  // Three bytes hold two characters and the terminating zero; the result counts the characters
  // copied, not the full length.
  EXPECT_EQ(GetWindowText(child, small, sizeof small), 2);
  EXPECT_STREQ(small, "ab");
  SetWindowText(child, "longer text");
  EXPECT_EQ(TextOf(child), "longer text");
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetDlgItem(top, 42), child);
  EXPECT_EQ(GetDlgCtrlID(child), 42);
  EXPECT_EQ(EnableWindow(child, FALSE), FALSE);  // was enabled
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(EnableWindow(child, TRUE), TRUE);  // was disabled
  // One for each real change of state: disabled, then enabled again.
  EXPECT_EQ(RecordedOf(child, WM_ENABLE).size(), 2u);
  EXPECT_TRUE(IsWindowVisible(child));
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));  // a hidden parent hides its children
  RECT r;
  GetWindowRect(child, &r);
  // The child's position is relative to the parent's client area, which for this borderless popup
  // starts at 10, 20; on the screen that makes 10 + 5 and 20 + 6.
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 26);
}

TEST_F(Windows, SetWindowPosResizesWithoutMovingAndSendsSize) {
  Recorded().clear();
  // SWP_NOMOVE makes the zeros for x and y meaningless, so the window stays at 10, 20 while its
  // size changes.
  ASSERT_TRUE(SetWindowPos(top, nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER));
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 80);
  const auto sizes = RecordedOf(top, WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  // WM_SIZE carries the client width in the low word of lParam; without a border it equals the
  // window's width.
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(sizes[0].lParam)), 120);
  SIZE surface;
  // The drawing surface must follow the new size, or later painting would still go to one of 200
  // by 100.
  GetDcSize(GetDC(top), &surface);
  EXPECT_EQ(surface.cx, 120);
  EXPECT_EQ(surface.cy, 80);
}

TEST_F(Windows, InvalidWindowIsPaintedByThePump) {
  // Uses up the painting due since creation, so the single WM_PAINT counted below comes from
  // InvalidateRect alone.
  PumpMessages();
  Recorded().clear();
  // The final TRUE asks for the background to be erased, which is where the WM_ERASEBKGND comes
  // from.
  InvalidateRect(top, nullptr, TRUE);
  PumpMessages();
  EXPECT_EQ(RecordedOf(top, WM_PAINT).size(), 1u);
  EXPECT_EQ(RecordedOf(top, WM_ERASEBKGND).size(), 1u);
  Recorded().clear();
  // Default handling has validated the window, so a second pump finds nothing to paint.
  PumpMessages();
  EXPECT_TRUE(RecordedOf(top, WM_PAINT).empty());
}

TEST_F(Windows, StaleHandlesAreRefused) {
  const HWND dead =
      CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(dead);
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetWindowRect(dead, &r));
  EXPECT_EQ(GetWindowTextLength(dead), 0);
  // Destroying a second time reports failure instead of acting on the old address.
  EXPECT_FALSE(DestroyWindow(dead));
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(CurrentDirectory, ReportsTheNeededSizeWhenTooSmall) {
  char buffer[4096];
  const DWORD length = GetCurrentDirectory(sizeof buffer, buffer);
  ASSERT_GT(length, 0u);
  char tiny[1];
  // On success the length leaves out the terminating zero; when the buffer is too small the result
  // is the size needed including it, hence one more.
  EXPECT_EQ(GetCurrentDirectory(1, tiny), length + 1);
}

}  // namespace
