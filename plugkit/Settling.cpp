#include "plugkit/Settling.h"

#include <algorithm>
#include <cmath>

SettlingMeter::SettlingMeter(uint32_t piece, uint32_t limit)
    : piece_(std::max<uint32_t>(piece, 1)), pieces_(std::max<uint32_t>(limit / piece_, 1)) {
  sums_.reserve(pieces_);
}

void SettlingMeter::Reset() {
  sums_.clear();
  largest_ = 0.0;
  rest_ = 0.0;
  done_ = false;
}

bool SettlingMeter::Add(const double* h) {
  if (done_) return false;
  double sum = 0.0;
  for (uint32_t i = 0; i < piece_; ++i) sum += std::fabs(h[i]);
  if (!std::isfinite(sum)) sum = 1.0;  // never settles: the limit applies
  sums_.push_back(sum);
  largest_ = std::max(largest_, sum);
  // Past its peak, a decaying response's rest is that of a geometric series
  // with the ratio of the last two pieces. Once what is left after this
  // piece, so estimated, is below half the threshold, the settling time is
  // known: it lies within what has been measured. (A rise says nothing yet;
  // a ratio near 1 extrapolates a long rest.)
  const double previous = sums_.size() > 1 ? sums_[sums_.size() - 2] : 0.0;
  const double ratio = previous > 0.0 ? sum / previous : 1.0;
  const bool decaying = sum < largest_ * 1e-2 && ratio < 1.0;
  rest_ = decaying ? sum * ratio / (1.0 - ratio) : 0.0;
  done_ = sums_.size() == pieces_ || (decaying && sum + rest_ < kSettledTail * 0.5);
  return !done_;
}

uint32_t SettlingMeter::Samples() const {
  // Not settled within the limit, or not measured: the whole limit.
  if (sums_.size() == pieces_ || sums_.empty()) return pieces_ * piece_;
  double tail = rest_;
  size_t k = sums_.size();
  // The tail after piece boundary k is the sum of the pieces from k on.
  while (k > 1 && tail + sums_[k - 1] < kSettledTail) tail += sums_[--k];
  return static_cast<uint32_t>(std::max<size_t>(k, 1)) * piece_;
}
