#pragma once
// How many processors this process may run on: its affinity mask (taskset,
// a cpuset, a container's limit), not the machine's count, which
// hardware_concurrency() gives.
#include <cstddef>

unsigned UsableProcessors();

// Whether a thread waiting for `threads` others (all busy at once) may poll
// instead of sleeping: only when every one of them, and the waiter, has a
// processor of its own with one to spare. Polling on a processor that a
// worker needs takes its time away from the work it waits for.
bool MayPoll(unsigned processors, size_t threads);
