#pragma once
// Counts heap allocations and mutex locks made by the calling thread while
// counting is on: the test program replaces malloc and its relatives,
// operator new and pthread_mutex_lock, so the plugin, the module and the
// libraries they load are all seen. Other threads (the plugin's design
// thread, a host's worker) are not counted: they may allocate.
//
// Under AddressSanitizer the sanitizer owns the allocator and nothing is
// replaced; Supported() is then false.
struct RealTimeCounts {
  long allocations = 0;
  long locks = 0;
};

namespace AllocationCounter {
bool Supported();
void Begin();
RealTimeCounts End();
}  // namespace AllocationCounter
