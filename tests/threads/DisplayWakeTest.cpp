// A window thread that shows live windows sleeps in GetMessage on its X
// connection and its posted-message queue together: a message posted from
// another thread wakes it at once, and its X windows stay its own. Built
// with ThreadSanitizer, this checks the queue's hand-over between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/Display.h"
#include "platform/Platform.h"
#include "../live/XvfbServer.h"

namespace {

constexpr UINT kPing = WM_APP + 7;

LRESULT QuitOnPing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPing) {
    PostQuitMessage(static_cast<int>(wParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(DisplayWake, AMessagePostedFromAnotherThreadWakesTheDisplayLoop) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  WNDCLASS cls;
  cls.lpfnWndProc = QuitOnPing;
  cls.lpszClassName = "DisplayWakeTarget";
  RegisterClass(&cls);

  std::promise<HWND> created;
  std::atomic<int> exitCode{-1};
  std::thread windowThread([&] {
    if (!ConnectDisplay(server.Name().c_str())) {
      created.set_value(nullptr);
      return;
    }
    const HWND window = CreateWindowEx(0, "DisplayWakeTarget", "wake", WS_POPUP | WS_CAPTION, 0, 0, 120, 80,
                                       nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    created.set_value(window);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    exitCode = static_cast<int>(msg.wParam);
    DestroyWindow(window);
    DisconnectDisplay();
  });
  const HWND window = created.get_future().get();
  ASSERT_NE(window, nullptr) << DisplayError();
  // Let the thread reach its wait on the display, then post from here.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(IsDisplayConnected());  // the connection is the window thread's alone
  ASSERT_TRUE(PostMessage(window, kPing, 42, 0));
  windowThread.join();
  EXPECT_EQ(exitCode.load(), 42);
}

TEST(DisplayWake, TwoWindowThreadsEachShowTheirWindowsOnConnectionsOfTheirOwn) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  std::atomic<int> shown{0};
  const auto windowThread = [&] {
    if (!ConnectDisplay(server.Name().c_str())) return;
    const HWND window = CreateWindowEx(0, "STATIC", "thread", WS_POPUP | WS_CAPTION, 0, 0, 90, 60, nullptr,
                                       nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    for (int i = 0; i < 50; ++i) {
      ProcessDisplayEvents();
      SetWindowText(window, i % 2 == 0 ? "even" : "odd");
    }
    if (GetNativeWindow(window) != 0) ++shown;
    DestroyWindow(window);
    DisconnectDisplay();
  };
  std::thread first(windowThread), second(windowThread);
  first.join();
  second.join();
  EXPECT_EQ(shown.load(), 2);
}

}  // namespace
