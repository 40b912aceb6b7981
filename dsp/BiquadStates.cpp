/*
 * Holds a cascade's taps and delays in two flat arrays, indexed by row times stride plus section.
 * Prepare must size them before Create can fill a section; kernels then advance the delays in
 * place through DelayRow.
 */
#include "dsp/BiquadStates.h"

#include <algorithm>
#include <cmath>

#include "dsp/BiquadKernel.h"

void BiquadStates::Release() {
  count_ = 0;
  stride_ = 0;
  plan_ = BiquadPlan{};
  std::vector<double>().swap(taps_);
  std::vector<double>().swap(delay_);
}

void BiquadStates::Prepare(int32_t count) {
  Release();
  if (count <= 0) return;
  // Rounds up in 64 bits, so a count near INT32_MAX cannot overflow; 9 sections give 16 / 8 * 8 =
  // 16 columns.
  const int64_t padded = (static_cast<int64_t>(count) + kLanePad - 1) / kLanePad * kLanePad;
  const auto stride = static_cast<int32_t>(std::min<int64_t>(padded, INT32_MAX));
  // Both arrays exist before any member is set, so a failed allocation leaves the table empty.
  std::vector<double> taps(static_cast<size_t>(stride) * kTaps, 0.0);
  std::vector<double> delay(static_cast<size_t>(stride) * kDelay, 0.0);
  taps_ = std::move(taps);
  delay_ = std::move(delay);
  stride_ = stride;
  count_ = count;
  plan_ = ChooseBiquadPlan(count);
  for (int32_t s = 0; s < count; ++s) taps_[Index(kB0, s)] = 1.0;
}

bool BiquadStates::Create(int32_t s, const double taps[kTaps]) {
  if (s < 0 || s >= count_) return false;
  for (int m = 0; m < kTaps; ++m) taps_[Index(m, s)] = taps[m];
  for (int m = 0; m < kDelay; ++m) delay_[Index(m, s)] = 0.0;
  return true;
}

void BiquadStates::ResetDelayLines() { std::fill(delay_.begin(), delay_.end(), 0.0); }

void BiquadStates::FlushTinyDelayValues(double threshold) {
  // NaN compares false and stays, as does a magnitude equal to the threshold.
  for (double& v : delay_) v = std::fabs(v) < threshold ? 0.0 : v;
}

std::array<double, BiquadStates::kTaps> BiquadStates::Taps(int32_t s) const {
  std::array<double, kTaps> t{};
  if (s < 0 || s >= count_) return t;
  for (int m = 0; m < kTaps; ++m) t[static_cast<size_t>(m)] = taps_[Index(m, s)];
  return t;
}

std::array<double, BiquadStates::kDelay> BiquadStates::DelayLine(int32_t s) const {
  std::array<double, kDelay> d{};
  if (s < 0 || s >= count_) return d;
  for (int m = 0; m < kDelay; ++m) d[static_cast<size_t>(m)] = delay_[Index(m, s)];
  return d;
}
