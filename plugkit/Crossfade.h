#pragma once
// Click-free transitions: a raised-cosine gain curve of kCrossfadeSeconds
// and a ramp that walks along it one step per sample. Used twice by the
// plugin: from the old filter to a newly designed one after a switch, and
// between the dry input and the filtered signal for bypass. The two gains of
// a crossfade always sum to one, and the curve starts and ends with zero
// slope, so neither a step nor a corner reaches the output.
#include <cstdint>
#include <vector>

// 10 ms: long enough to hide the start of a new filter's response (its delay
// lines start at zero) down to a few tens of hertz, short enough to feel
// immediate when a control is moved.
constexpr double kCrossfadeSeconds = 0.010;

// Samples of a crossfade at `rate`: 10 ms rounded, at least 1.
uint32_t CrossfadeLength(double rate);

// Gains g[0] = 0 ... g[length] = 1, g[k] = (1 - cos(pi k / length)) / 2.
std::vector<double> CrossfadeCurve(uint32_t length);

// A position on the curve moving towards a target end (0 or the length) by
// one step per sample. Allocation-free; the curve belongs to the caller.
class Ramp {
 public:
  Ramp() = default;
  explicit Ramp(const std::vector<double>* curve) : curve_(curve) {}

  uint32_t Length() const { return curve_ ? static_cast<uint32_t>(curve_->size() - 1) : 0; }
  // Jumps to an end at once (no fade), e.g. at activation.
  void JumpTo(bool high) { position_ = target_ = high ? Length() : 0; }
  // Sets the end to move to; a reversal mid-way continues from where it is.
  void MoveTo(bool high) { target_ = high ? Length() : 0; }
  bool Settled() const { return position_ == target_; }
  bool AtHigh() const { return position_ == Length(); }
  bool AtLow() const { return position_ == 0; }
  // Advances one step and returns the gain there.
  double Next() {
    if (position_ < target_) {
      ++position_;
    } else if (position_ > target_) {
      --position_;
    }
    return (*curve_)[position_];
  }

 private:
  const std::vector<double>* curve_ = nullptr;
  uint32_t position_ = 0;
  uint32_t target_ = 0;
};

// out[i] = g·high[i] + (1 − g)·low[i] with g from the ramp, one step per
// sample; `out` may be `high` or `low`.
void MixWithRamp(Ramp& ramp, const double* low, const double* high, double* out, uint32_t count);
