#pragma once
// The controls of the filter in service, as the audio thread last published
// them, for a reader on another thread (the host's inline display). A
// sequence lock: the writer never waits, allocates or locks; a reader that
// met a publication under way reads again.
#include <array>
#include <atomic>
#include <cstdint>

#include "plugkit/Controls.h"

class PublishedControls {
 public:
  // [audio thread] Wait-free.
  void Publish(const ControlValues& controls) {
    const uint32_t s = sequence_.load(std::memory_order_relaxed);
    sequence_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t i = 0; i < values_.size(); ++i)
      values_[i].store(controls.values[i], std::memory_order_relaxed);
    sequence_.store(s + 2, std::memory_order_release);
  }

  // [any thread]
  ControlValues Read() const {
    ControlValues controls;
    for (;;) {
      const uint32_t before = sequence_.load(std::memory_order_acquire);
      if ((before & 1u) == 0) {
        for (size_t i = 0; i < values_.size(); ++i)
          controls.values[i] = values_[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) == before) return controls;
      }
    }
  }

 private:
  std::atomic<uint32_t> sequence_{0};
  std::array<std::atomic<float>, ControlValues::kCount> values_{};
};
