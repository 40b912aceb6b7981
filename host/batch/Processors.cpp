/*
 * Counts the processors open to this process and decides when a waiter may poll.
 */
#include "host/batch/Processors.h"

#include <sched.h>

#include <thread>

unsigned UsableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

// For 4 threads, 7 processors allow polling and 6 do not.
bool MayPoll(unsigned processors, size_t threads) { return processors > threads + 2; }
