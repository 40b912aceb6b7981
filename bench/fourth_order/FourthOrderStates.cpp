/*
 * Builds and maintains the coefficient and delay rows that block kernels reach through TapRow and
 * DelayRow. Prepare sets the stride that Index relies on, so it must come before Create, which on
 * an empty table finds no entry and returns false. Create fills one column after Destroy has
 * cleared it, and the presence flag changes along with the column. FourthOrderStatesOf runs this
 * sequence over a design's coefficient arrays.
 */
#include "bench/fourth_order/FourthOrderStates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

void FourthOrderStates::Release() {
  // A zero stride makes the row accessors return null instead of indexing the emptied vectors.
  stride_ = 0;
  taps_.clear();
  taps_.shrink_to_fit();
  delay_.clear();
  delay_.shrink_to_fit();
  present_.clear();
  present_.shrink_to_fit();
}

void FourthOrderStates::Prepare(int32_t count) {
  Release();
  if (count <= 0) return;
  // Round up without overflow: count is at most INT32_MAX.
  const int64_t padded = (static_cast<int64_t>(count) + kLanePad - 1) / kLanePad * kLanePad;
  // For example, 9 sections give (9 + 7) / 8 * 8 = 16 columns.
  stride_ = static_cast<int32_t>(std::min<int64_t>(padded, INT32_MAX));
  const auto n = static_cast<size_t>(stride_);
  taps_.assign(n * kTaps, 0.0);
  delay_.assign(n * kDelayRows, 0.0);
  // Sized by the unpadded count, so Count() and Complete() ignore the padding columns.
  present_.assign(static_cast<size_t>(count), 0);
}

bool FourthOrderStates::Create(int32_t s, const double taps[10]) {
  if (s < 0 || s >= Count()) return false;
  // Clearing first means a zero a0 leaves the entry empty, not holding its former state.
  Destroy(s);
  const double a0 = taps[5];
  if (a0 == 0.0) return false;
  const double r = 1.0 / a0;
  for (int m = 0; m < 5; ++m) taps_[Index(kB0 + m, s)] = taps[m] * r;
  // a0 itself is not stored: a1 comes from taps[6] and lands in row 5.
  for (int m = 1; m < 5; ++m) taps_[Index(kA1 + m - 1, s)] = taps[5 + m] * r;
  present_[static_cast<size_t>(s)] = 1;
  return true;
}

void FourthOrderStates::Destroy(int32_t s) {
  if (s < 0 || s >= Count()) return;
  present_[static_cast<size_t>(s)] = 0;
  for (int m = 0; m < kTaps; ++m) taps_[Index(m, s)] = 0.0;
  for (int m = 0; m < kDelayRows; ++m) delay_[Index(m, s)] = 0.0;
}

bool FourthOrderStates::Exists(int32_t s) const {
  return s >= 0 && s < Count() && present_[static_cast<size_t>(s)] != 0;
}

bool FourthOrderStates::Complete() const {
  // all_of is true for an empty range, hence the separate check.
  return !present_.empty() && std::all_of(present_.begin(), present_.end(), [](uint8_t p) { return p != 0; });
}

void FourthOrderStates::ResetDelayLines() { std::fill(delay_.begin(), delay_.end(), 0.0); }

std::array<double, FourthOrderStates::kTaps> FourthOrderStates::Taps(int32_t s) const {
  std::array<double, kTaps> t{};
  if (!Exists(s)) return t;
  for (int m = 0; m < kTaps; ++m) t[static_cast<size_t>(m)] = taps_[Index(m, s)];
  return t;
}

std::array<double, FourthOrderStates::kDelay> FourthOrderStates::DelayLine(int32_t s) const {
  std::array<double, kDelay> d{};
  if (!Exists(s)) return d;
  // Four rows are copied; the fifth element keeps its initial 0.
  for (int m = 0; m < kDelayRows; ++m) d[static_cast<size_t>(m)] = delay_[Index(m, s)];
  return d;
}

void FourthOrderStates::FlushTinyDelayValues(double threshold) {
  // A NaN fails the comparison and stays, as does a value exactly at the threshold.
  for (double& v : delay_) v = std::fabs(v) < threshold ? 0.0 : v;
}

FourthOrderStates FourthOrderStatesOf(const SectionSet& sections) {
  constexpr size_t kPerSection = 5;
  const int64_t wanted = static_cast<int64_t>(sections.lastSection) + 1;
  // The shorter array decides: 20 b and 15 a values hold 3 whole sections.
  const auto stored = static_cast<int64_t>(std::min(sections.b.size(), sections.a.size()) / kPerSection);
  const int64_t count = std::max<int64_t>(0, std::min(wanted, stored));
  FourthOrderStates states;
  states.Prepare(static_cast<int32_t>(count));
  for (int64_t s = 0; s < count; ++s) {
    const auto base = static_cast<std::ptrdiff_t>(static_cast<size_t>(s) * kPerSection);
    double taps[2 * kPerSection];
    std::copy_n(sections.b.begin() + base, kPerSection, taps);
    std::copy_n(sections.a.begin() + base, kPerSection, taps + kPerSection);
    states.Create(static_cast<int32_t>(s), taps);
  }
  return states;
}
