// The design thread: a Call runs its task on the calling thread, standing in
// for the one thread whose windows the module instances are, in the default
// floating-point environment whatever the caller's, and after every client
// signalled before it.
#include <gtest/gtest.h>

#include <cfenv>
#include <thread>

#include "FloatingPointMode.h"
#include "platform/Window.h"
#include "plugkit/DesignThread.h"

namespace {

TEST(DesignThread, ACallRunsHereAsTheOneWindowThread) {
  const auto thread = DesignThread::Shared();
  std::thread::id ranOn, windowThread, again;
  thread->Call([&] {
    ranOn = std::this_thread::get_id();
    windowThread = CurrentWindowThread();
  });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_NE(windowThread, std::this_thread::get_id());
  // From another thread, the same window thread.
  std::thread([&] { thread->Call([&] { again = CurrentWindowThread(); }); }).join();
  EXPECT_EQ(again, windowThread);
  EXPECT_EQ(CurrentWindowThread(), std::this_thread::get_id());
}

TEST(DesignThread, ATaskGetsTheDefaultFloatingPointEnvironmentAndTheCallersComesBack) {
  const auto thread = DesignThread::Shared();
  std::fenv_t original;
  fegetenv(&original);
  fesetenv(FE_DFL_ENV);
  const uint64_t defaultMode = FloatingPointMode();
  // A caller inside a plugin's run(): subnormals flushed, rounding upward.
#if defined(__x86_64__) || defined(__i386__)
  _mm_setcsr(_mm_getcsr() | 0x8040u);
#endif
  std::fesetround(FE_UPWARD);
  const uint64_t callerMode = FloatingPointMode();
  uint64_t taskMode = 0;
  int taskRounding = 0;
  volatile double tiny = 1e-310;
  double halved = 0;
  thread->Call([&] {
    taskMode = FloatingPointMode();
    taskRounding = std::fegetround();
    halved = tiny / 2;
  });
  const uint64_t after = FloatingPointMode();
  fesetenv(&original);
  EXPECT_EQ(taskMode, defaultMode);
  EXPECT_EQ(taskRounding, FE_TONEAREST);
  EXPECT_EQ(halved, 5e-311);  // a subnormal result kept
  EXPECT_EQ(after, callerMode);
}

struct CountingClient : DesignClient {
  int served = 0;
  void ServeMailbox() override { ++served; }
};

TEST(DesignThread, WhatWasSignalledIsServedBeforeTheTask) {
  const auto thread = DesignThread::Shared();
  CountingClient client;
  int servedBefore = -1;
  thread->Signal(client);
  thread->Call([&] { servedBefore = client.served; });
  EXPECT_EQ(servedBefore, 1);
  EXPECT_EQ(client.served, 1);
}

}  // namespace
