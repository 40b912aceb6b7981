#pragma once
// The effect's design brackets as a host sees them: every replacement of the
// cascade lies between a host code 131 and its matching 132, and the host
// must not run Process while one is open. Counts are atomic so the audio
// thread may ask whether a bracket is open while the effect's own thread
// opens and closes them.
#include <atomic>
#include <cstdint>

class DesignBrackets {
 public:
  // Code 131 with its size: DesignBracket::Design opens a design (counted),
  // DesignBracket::Outer the pair around a redesign.
  void Open(int32_t size);
  // Code 132. False, and counted as unbalanced, when no bracket is open.
  bool Close();

  bool IsOpen() const { return depth_.load(std::memory_order_acquire) != 0; }
  int32_t Depth() const { return depth_.load(std::memory_order_acquire); }
  int Designs() const { return designs_.load(std::memory_order_relaxed); }
  int UnbalancedCloses() const { return unbalancedCloses_.load(std::memory_order_relaxed); }

 private:
  std::atomic<int32_t> depth_{0};
  std::atomic<int> designs_{0};
  std::atomic<int> unbalancedCloses_{0};
};
