#pragma once
#include <array>
#include <cstddef>
#include <climits>
#include <cstdint>
#include <vector>

class BiquadStates;

// How RunBiquadCascade (BiquadKernel.h) runs a table: the wavefront entry of
// the chosen instruction-set path for blocks of at least wavefrontFrom
// samples, the plain recursion for shorter ones (and always, without an
// entry). Chosen once per table, when it is prepared.
struct BiquadPlan {
  using Entry = void (*)(BiquadStates&, const double*, double*, int32_t);
  Entry wavefront = nullptr;
  int32_t wavefrontFrom = INT32_MAX;
};

// Second-order section states of a whole cascade, as the audio path runs
// them: per section the normalised taps b0, b1, b2, a1, a2 and the state of
// the recursion of FilterBiquadReference (BiquadFilter.h): the partial sum p
// of the next output, the last input x1 and the last output y1.
//
// Storage is structure-of-arrays: tap m of every section
// lies in one row (TapRow(m)[s]), and so does delay element m. Rows are
// padded with zeroed sections to a multiple of kLanePad, so a block kernel can
// load the same tap of several consecutive sections into one SIMD register.
class BiquadStates {
 public:
  static constexpr int kOrder = 2;
  static constexpr int kTaps = 5;
  static constexpr int kDelay = 3;
  static constexpr int32_t kLanePad = 8;
  // Rows of TapRow.
  static constexpr int kB0 = 0, kB1 = 1, kB2 = 2, kA1 = 3, kA2 = 4;
  // Rows of DelayRow.
  static constexpr int kP = 0, kX1 = 1, kY1 = 2;

  void Release();
  // A table of `count` sections, each an identity (b0 = 1) with a zeroed
  // delay line until Create sets it. count <= 0 gives none.
  void Prepare(int32_t count);
  // Sets the taps of section s (b0, b1, b2, a1, a2) and zeroes its delay
  // line. False when s is not a section of the table.
  bool Create(int32_t s, const double taps[kTaps]);

  int32_t Count() const { return count_; }
  const BiquadPlan& Plan() const { return plan_; }
  // True when there is at least one section (every section of the table
  // always has its taps).
  bool Complete() const { return count_ > 0; }
  void ResetDelayLines();
  // Zeroes every delay value smaller in magnitude than `threshold`. With
  // denormals flushed, a resonant section fed silence can keep circulating a
  // residue just above the smallest normal number (about 1e-307) instead of
  // reaching zero; clearing such residues at a block boundary makes silence
  // in give exact silence out, without touching any audible value.
  void FlushTinyDelayValues(double threshold);

  std::array<double, kTaps> Taps(int32_t s) const;
  std::array<double, kDelay> DelayLine(int32_t s) const;

  int32_t Stride() const { return stride_; }
  const double* TapRow(int m) const { return stride_ ? &taps_[Index(m, 0)] : nullptr; }
  const double* DelayRow(int m) const { return stride_ ? &delay_[Index(m, 0)] : nullptr; }
  double* DelayRow(int m) { return stride_ ? &delay_[Index(m, 0)] : nullptr; }

 private:
  size_t Index(int m, int32_t s) const {
    return static_cast<size_t>(m) * static_cast<size_t>(stride_) + static_cast<size_t>(s);
  }

  int32_t count_ = 0;
  int32_t stride_ = 0;
  BiquadPlan plan_;
  std::vector<double> taps_;   // kTaps rows of stride_
  std::vector<double> delay_;  // kDelay rows of stride_
};
