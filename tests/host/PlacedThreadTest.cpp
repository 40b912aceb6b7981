// A placed thread runs its work once, may then run on every processor the
// process may use, and starts even when the process has one processor.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>

#include "host/batch/PlacedThread.h"

namespace {

cpu_set_t Allowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  return set;
}

// Runs one placed thread; returns how often its work ran and whether it
// could then run wherever the process may.
std::pair<int, bool> RunOne(unsigned spread) {
  const cpu_set_t process = Allowed();
  std::atomic<int> runs{0};
  std::atomic<bool> free{false};
  {
    PlacedThread thread(
        [&] {
          ++runs;
          const cpu_set_t mine = Allowed();
          free = CPU_EQUAL(&mine, &process);
        },
        spread);
  }  // joined here
  return {runs.load(), free.load()};
}

TEST(PlacedThread, RunsItsWorkOnceAndThenMayRunAnywhere) {
  for (const unsigned spread : {0u, 1u, 7u, 1000u}) {
    const auto [runs, free] = RunOne(spread);
    EXPECT_EQ(runs, 1) << spread;
    EXPECT_TRUE(free) << spread;
  }
}

TEST(PlacedThread, StartsWhenTheProcessHasOneProcessor) {
  const cpu_set_t before = Allowed();
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const auto [runs, free] = RunOne(3);
  sched_setaffinity(0, sizeof before, &before);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(free);
}

TEST(PlacedThread, JoinTwiceIsHarmless) {
  std::atomic<int> runs{0};
  PlacedThread thread([&] { ++runs; }, 0);
  thread.Join();
  thread.Join();
  EXPECT_EQ(runs.load(), 1);
}

}  // namespace
