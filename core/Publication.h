#pragma once
// Hands a value from the window thread to the audio thread without sharing
// it: a triple buffer. The window thread fills its spare copy and publishes
// it with one atomic exchange; the audio thread picks up the newest
// publication with one atomic exchange at the start of a block and then
// works on a copy nobody else touches until it picks up the next one.
//
// Each of the three copies is owned by exactly one side at a time: the audio
// thread's current copy, the window thread's spare, and the one in flight
// between them. The window thread gets a copy back (to refill, resize or
// free) only through the exchange, that is only once the audio thread has
// let go of it. Neither side waits, locks or allocates in here; whatever a
// refill allocates, the window thread allocates.
//
// One writer (the window thread) and one reader (the audio side: Start,
// Process and Stop, which the host never runs at the same time).
#include <array>
#include <atomic>
#include <cstdint>

template <typename T>
class Publication {
 public:
  // [window thread] The copy to fill before Publish. It holds whatever an
  // earlier publication left in it: fill all of it.
  T& Spare() { return slots_[spare_]; }

  // [window thread] Makes the spare the newest publication; the spare is
  // then the copy that came back (the audio thread's previous one, or an
  // earlier publication it never picked up).
  void Publish() { spare_ = Index(inFlight_.exchange(spare_ | kFresh, std::memory_order_acq_rel)); }

  // [audio side] The newest publication, picked up when one arrived since
  // the last call; otherwise the copy already in hand. Wait-free.
  T& Acquire() {
    if (inFlight_.load(std::memory_order_relaxed) & kFresh)
      current_ = Index(inFlight_.exchange(current_, std::memory_order_acq_rel));
    return slots_[current_];
  }

 private:
  static constexpr uint32_t kFresh = 4;  // above every slot index
  static uint32_t Index(uint32_t word) { return word & (kFresh - 1); }

  std::array<T, 3> slots_{};
  uint32_t current_ = 0;               // audio side only
  uint32_t spare_ = 1;                 // window thread only
  std::atomic<uint32_t> inFlight_{2};  // shared: slot index, kFresh when unread
};
