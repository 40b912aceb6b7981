/*
 * Tracks bracket nesting in atomics, without a lock; an unmatched close leaves the depth at zero.
 */
#include "hostkit/DesignBrackets.h"

#include "protocol/HostCodes.h"

void DesignBrackets::Open(int32_t size) {
  depth_.fetch_add(1, std::memory_order_acq_rel);
  if (size == DesignBracket::Design) designs_.fetch_add(1, std::memory_order_relaxed);
}

bool DesignBrackets::Close() {
  int32_t depth = depth_.load(std::memory_order_acquire);
  while (depth > 0) {
    // A failed exchange reloads depth, so the loop tests the current value again.
    if (depth_.compare_exchange_weak(depth, depth - 1, std::memory_order_acq_rel)) return true;
  }
  unbalancedCloses_.fetch_add(1, std::memory_order_relaxed);
  return false;
}
