/*
 * Prepare sizes three arrays indexed by section, and Create must follow it, since it refuses
 * indices outside that table. A presence flag decides whether an entry exists. Absent entries hold
 * zero taps and a zero delay line.
 */
#include "dsp/SectionStates.h"

#include <algorithm>

void SectionStates::Release() {
  taps_.clear();
  taps_.shrink_to_fit();
  delay_.clear();
  delay_.shrink_to_fit();
  present_.clear();
  present_.shrink_to_fit();
}

void SectionStates::Prepare(int32_t count) {
  Release();
  if (count <= 0) return;
  const auto n = static_cast<size_t>(count);
  taps_.assign(n * kTaps, 0.0);
  delay_.assign(n * kDelay, 0.0);
  present_.assign(n, 0);
}

bool SectionStates::Create(int32_t s, const double taps[10]) {
  if (s < 0 || s >= Count()) return false;
  // Cleared before a0 is tested, so a refused replacement leaves no old filter behind.
  Destroy(s);
  const double a0 = taps[5];
  if (a0 == 0.0) return false;
  const double r = 1.0 / a0;
  double* t = &taps_[static_cast<size_t>(s) * kTaps];
  for (int m = 0; m < 5; ++m) t[m] = taps[m] * r;
  // a0 itself is not stored: m = 1 writes t[5] from taps[6], m = 4 writes t[8] from taps[9].
  for (int m = 1; m < 5; ++m) t[4 + m] = taps[5 + m] * r;
  std::fill_n(DelayLine(s), kDelay, 0.0);
  present_[static_cast<size_t>(s)] = 1;
  return true;
}

void SectionStates::Destroy(int32_t s) {
  if (s < 0 || s >= Count()) return;
  present_[static_cast<size_t>(s)] = 0;
  std::fill_n(&taps_[static_cast<size_t>(s) * kTaps], kTaps, 0.0);
  std::fill_n(DelayLine(s), kDelay, 0.0);
}

bool SectionStates::Exists(int32_t s) const {
  return s >= 0 && s < Count() && present_[static_cast<size_t>(s)] != 0;
}

bool SectionStates::Complete() const {
  // all_of is true for an empty range, so an empty table is ruled out first.
  return !present_.empty() &&
         std::all_of(present_.begin(), present_.end(), [](uint8_t p) { return p != 0; });
}

void SectionStates::ResetDelayLines() { std::fill(delay_.begin(), delay_.end(), 0.0); }
