#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "design/SectionSet.h"

// Direct-form order-4 filter states of a whole cascade: the design's
// sections run as designed, the baseline the benchmarks measure the
// second-order audio path against.
//
// Per section: taps b0/a0..b4/a0, a1/a0..a4/a0 (each coefficient multiplied by
// the reciprocal of a0) and a delay line d0..d3 followed by a spare 0.
//
// Storage is structure-of-arrays: tap m of every section lies in one row
// (TapRow(m)[s]), and so does delay element m (DelayRow(m)[s]). Rows are
// padded with zeroed sections to a multiple of kLanePad, so a block kernel can
// load the same coefficient of several consecutive sections into one SIMD
// register without reading past the end. Padding sections never exist and are
// never part of a cascade's output.
class FourthOrderStates {
 public:
  static constexpr int kOrder = 4;
  static constexpr int kTaps = 9;
  static constexpr int kDelay = 5;
  // Rows hold a multiple of this many sections (the widest SIMD register
  // holds 8 doubles).
  static constexpr int32_t kLanePad = 8;
  // Tap indices within Taps(s) and rows of TapRow.
  static constexpr int kB0 = 0;
  static constexpr int kA1 = 5;

  // Drops every state and the table itself.
  void Release();
  // A table of `count` empty entries (no state yet). count <= 0 gives none.
  void Prepare(int32_t count);
  // Creates the state of entry s from ten taps (b0..b4, a0..a4) with a zeroed
  // delay line, replacing a state held there. False (entry left empty) when
  // a0 is 0 or s is not an entry of the table.
  bool Create(int32_t s, const double taps[10]);
  void Destroy(int32_t s);

  int32_t Count() const { return static_cast<int32_t>(present_.size()); }
  bool Exists(int32_t s) const;
  // True when the table has at least one entry and every entry has a state.
  bool Complete() const;

  // Zeroes the delay line of every state (padding included).
  void ResetDelayLines();
  // Zeroes every delay value smaller in magnitude than `threshold` (see
  // BiquadStates::FlushTinyDelayValues).
  void FlushTinyDelayValues(double threshold);

  // Copies of one section's normalised taps and delay line (d0..d3, spare 0);
  // zeros for an entry that does not exist or is out of range.
  std::array<double, kTaps> Taps(int32_t s) const;
  std::array<double, kDelay> DelayLine(int32_t s) const;

  // Row access for block kernels: `Stride()` sections per row, Count() of
  // them real, the rest zeroed padding. Null when the table is empty.
  int32_t Stride() const { return stride_; }
  const double* TapRow(int m) const { return stride_ ? &taps_[Index(m, 0)] : nullptr; }
  const double* DelayRow(int m) const { return stride_ ? &delay_[Index(m, 0)] : nullptr; }
  double* DelayRow(int m) { return stride_ ? &delay_[Index(m, 0)] : nullptr; }

 private:
  static constexpr int kDelayRows = 4;  // the spare d4 is always 0, not stored
  size_t Index(int m, int32_t s) const {
    return static_cast<size_t>(m) * static_cast<size_t>(stride_) + static_cast<size_t>(s);
  }

  int32_t stride_ = 0;
  std::vector<double> taps_;   // kTaps rows of stride_
  std::vector<double> delay_;  // kDelayRows rows of stride_
  std::vector<uint8_t> present_;
};

// One state per section of the set (lastSection + 1 of them, never more than
// its arrays hold), each from its ten coefficients with a zeroed delay line.
// A section with a0 = 0 is left empty, so the table is then incomplete.
FourthOrderStates FourthOrderStatesOf(const SectionSet& sections);
