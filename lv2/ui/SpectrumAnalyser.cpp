#include "lv2/ui/SpectrumAnalyser.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {

// The smoothing of successive spectra: the share the newest one gets.
constexpr double kNewShare = 0.5;
constexpr double kFloorDb = -200.0;

}  // namespace

SpectrumAnalyser::SpectrumAnalyser(size_t size)
    : size_(size),
      history_(size, 0.0),
      window_(size),
      power_(size / 2 + 1, 0.0),
      levels_(size / 2 + 1, static_cast<float>(kFloorDb)) {
  const double n = static_cast<double>(size_);
  double sum = 0.0;
  for (size_t i = 0; i < size_; ++i) {
    const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / n;
    window_[i] = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    sum += window_[i];
  }
  // A sine of amplitude A gives A * sum / 2 at its bin: scale that to A.
  for (double& w : window_) w *= 2.0 / sum;
  // The module plans its transforms on other threads of the process.
  static std::once_flag plannerSafe;
  std::call_once(plannerSafe, [] { fftw_make_planner_thread_safe(); });
  frame_ = fftw_alloc_real(size_);
  bins_ = fftw_alloc_complex(size_ / 2 + 1);
  plan_ = fftw_plan_dft_r2c_1d(static_cast<int>(size_), frame_, bins_, FFTW_ESTIMATE);
}

SpectrumAnalyser::~SpectrumAnalyser() {
  fftw_destroy_plan(plan_);
  fftw_free(bins_);
  fftw_free(frame_);
}

void SpectrumAnalyser::Push(const float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const double v = samples[i];
    history_[write_] = std::isfinite(v) ? v : 0.0;
    write_ = (write_ + 1) % size_;
  }
  fresh_ += count;
}

bool SpectrumAnalyser::Update() {
  if (fresh_ == 0) return false;
  fresh_ = 0;
  for (size_t i = 0; i < size_; ++i) frame_[i] = history_[(write_ + i) % size_] * window_[i];
  fftw_execute(plan_);
  for (size_t k = 0; k < power_.size(); ++k) {
    const double re = bins_[k][0], im = bins_[k][1];
    // DC and the Nyquist bin hold a sine's full amplitude, not half of it.
    const double p = (k == 0 || k + 1 == power_.size() ? 0.25 : 1.0) * (re * re + im * im);
    power_[k] += kNewShare * (p - power_[k]);
    levels_[k] = static_cast<float>(std::max(kFloorDb, 10.0 * std::log10(power_[k] + 1e-30)));
  }
  return true;
}

void SpectrumAnalyser::Clear() {
  std::fill(history_.begin(), history_.end(), 0.0);
  std::fill(power_.begin(), power_.end(), 0.0);
  std::fill(levels_.begin(), levels_.end(), static_cast<float>(kFloorDb));
  fresh_ = 0;
}
