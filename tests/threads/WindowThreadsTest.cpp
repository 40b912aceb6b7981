// Windows belong to the thread that made them: other threads may post to
// them and ask whether they exist, while the owner creates and destroys
// windows at any moment. Every lookup that meets another thread's window
// must neither read it nor keep it. Built with ThreadSanitizer, the churn
// below catches a window read by one thread while its owner frees it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/Display.h"
#include "platform/Platform.h"
#include "../live/XvfbServer.h"

namespace {

constexpr int kCycles = 200;

// Creates, shows, paints and destroys visible windows one after another,
// publishing each handle while it lives.
void ChurnWindows(std::atomic<HWND>& current, const char* text, int cycles, bool display) {
  for (int i = 0; i < cycles; ++i) {
    const HWND window = CreateWindowEx(0, "STATIC", text, WS_POPUP | WS_CAPTION, 0, 0, 90, 60, nullptr,
                                       nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    current = window;
    if (display)
      ProcessDisplayEvents();
    else
      PumpMessages();
    current = nullptr;
    DestroyWindow(window);
  }
}

TEST(WindowThreads, AnotherThreadsWindowsAreNotFoundHereButTakePosts) {
  std::promise<HWND> created;
  std::promise<void> checked;
  std::atomic<bool> posted{false};
  std::thread owner([&] {
    const HWND window = CreateWindowEx(0, "STATIC", "owned elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20,
                                       nullptr, nullptr, nullptr, nullptr);
    created.set_value(window);
    checked.get_future().wait();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == window && msg.message == WM_APP + 3) posted = true;
      DispatchMessage(&msg);
    }
    DestroyWindow(window);
  });
  const HWND window = created.get_future().get();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(FindWindow(nullptr, "owned elsewhere"), nullptr);
  EXPECT_EQ(GetNextThreadTopLevel(nullptr), nullptr);
  EXPECT_TRUE(PostMessage(window, WM_APP + 3, 0, 0));
  checked.set_value();
  owner.join();
  EXPECT_TRUE(posted.load());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(PostMessage(window, WM_APP + 3, 0, 0));
}

TEST(WindowThreads, AThreadStandingInForAnotherWorksWithItsWindowsAndQueue) {
  struct Owner {
    std::thread::id id;
    HWND window;
  };
  std::promise<Owner> ready;
  std::promise<void> stoodIn;
  std::atomic<HWND> madeFound{nullptr};
  std::atomic<bool> postReceived{false};
  std::thread owner([&] {
    const HWND window = CreateWindowEx(0, "STATIC", "the owner's", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                       nullptr, nullptr);
    ready.set_value({std::this_thread::get_id(), window});
    stoodIn.get_future().wait();
    // The stand-in's window is this thread's, and so is what was posted to it.
    const HWND made = FindWindow(nullptr, "made by the stand-in");
    madeFound = made;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.hwnd == made && msg.message == WM_APP + 5) postReceived = true;
    DestroyWindow(made);
    DestroyWindow(window);
  });
  const Owner other = ready.get_future().get();
  ASSERT_NE(other.window, nullptr);
  HWND made = nullptr;
  {
    const WindowThreadStandIn standIn(other.id);
    EXPECT_EQ(CurrentWindowThread(), other.id);
    EXPECT_EQ(FindWindow(nullptr, "the owner's"), other.window);
    // A post to the owner's window lands in the queue this thread now pumps.
    EXPECT_TRUE(PostMessage(other.window, WM_APP + 4, 0, 0));
    MSG msg{};
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other.window);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 4));
    made = CreateWindowEx(0, "STATIC", "made by the stand-in", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                          nullptr, nullptr);
    ASSERT_NE(made, nullptr);
  }
  // Itself again: neither window is this thread's, and a post to the new one
  // goes to its owner.
  EXPECT_EQ(CurrentWindowThread(), std::this_thread::get_id());
  EXPECT_EQ(FindWindow(nullptr, "the owner's"), nullptr);
  EXPECT_EQ(FindWindow(nullptr, "made by the stand-in"), nullptr);
  EXPECT_TRUE(PostMessage(made, WM_APP + 5, 0, 0));
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  stoodIn.set_value();
  owner.join();
  EXPECT_EQ(madeFound.load(), made);
  EXPECT_TRUE(postReceived.load());
  EXPECT_FALSE(IsWindow(made));
}

TEST(WindowThreads, PostsSearchesAndPaintingRunWhileAnotherThreadCreatesAndDestroysWindows) {
  std::atomic<HWND> current{nullptr};
  std::atomic<bool> done{false};
  std::atomic<int> searches{0};
  // The owner goes on until this thread has searched as often as it made
  // windows, so the two overlap however the threads are scheduled.
  std::thread owner([&] {
    for (int i = 0; i < kCycles || searches.load() < kCycles; ++i) ChurnWindows(current, "churn", 1, false);
    done = true;
  });
  const HWND mine = CreateWindowEx(0, "STATIC", "mine", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr,
                                   nullptr, nullptr);
  HWND posted = nullptr;
  while (!done) {
    // One post per window: a flood would keep the owner's pump from returning.
    if (const HWND other = current.load(); other != nullptr && other != posted) {
      PostMessage(other, WM_NULL, 0, 0);
      posted = other;
    }
    EXPECT_EQ(FindWindow(nullptr, "churn"), nullptr);
    EXPECT_EQ(FindWindow(nullptr, "mine"), mine);
    InvalidateRect(mine, nullptr, TRUE);
    PumpMessages();
    ++searches;
  }
  owner.join();
  EXPECT_GE(searches.load(), kCycles);
  DestroyWindow(mine);
}

TEST(WindowThreads, TwoDisplayThreadsCreateAndDestroyWindowsEachSeeingOnlyItsOwn) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  std::atomic<int> foreignSeen{0};
  const auto windowThread = [&] {
    if (!ConnectDisplay(server.Name().c_str())) return;
    std::atomic<HWND> current{nullptr};
    for (int i = 0; i < kCycles / 10; ++i) {
      ChurnWindows(current, "display churn", 5, true);
      // A thread's list holds its own windows only, never the other thread's.
      if (GetNextThreadTopLevel(nullptr) != nullptr) ++foreignSeen;
    }
    DisconnectDisplay();
  };
  std::thread first(windowThread), second(windowThread);
  first.join();
  second.join();
  EXPECT_EQ(foreignSeen.load(), 0);
}

}  // namespace
