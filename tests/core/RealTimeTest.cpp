// Process on the audio thread: no allocation, and the caller's
// floating-point mode comes back unchanged.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FakeHost.h"
#include "FloatingPointMode.h"

namespace {
// The global operator new is replaced so that a test can count what its own thread allocates while
// process runs. The thread-local flag opens and closes the counting window, and allocations by
// other threads stay out of it. The total is not reset between modes, so the check after the
// second mode covers both.
thread_local bool countAllocations = false;
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  // malloc may return null for zero bytes; asking for one keeps that from looking like exhausted
  // memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(RealTime, ProcessAllocatesNothingAndRestoresTheFloatingPointMode) {
  FakeHost host;
  host.block = 256;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  std::vector<double> in(256, 0.25), pin0(256), pin1(256);
  PinDescriptor input{in.data(), 2, 1, 256, 256}, ir{pin0.data(), 2, 0, 256, 256},
      out{pin1.data(), 2, 0, 256, 256};
  PinDescriptor* inputs[1] = {&input};
  PinDescriptor* outputs[2] = {&ir, &out};
  const uint64_t callerMode = FloatingPointMode();
  for (int32_t mode : {100, 26}) {
    effect->SetProcessingMode(mode);
    // Raised around the process calls alone, since gtest and the vectors allocate too.
    countAllocations = true;
    for (int i = 0; i < 50; ++i) effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr);
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0) << mode;
    EXPECT_EQ(FloatingPointMode(), callerMode);
  }
  effect->operations->stop(effect->AsEffect());
}

}  // namespace
