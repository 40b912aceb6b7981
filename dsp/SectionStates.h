#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Direct-form order-4 filter states of a whole cascade. The taps and delay
// lines of all sections live in contiguous arrays, so a block kernel can run
// the cascade without chasing one pointer per section.
//
// Per section: taps b0/a0..b4/a0, a1/a0..a4/a0 (each coefficient multiplied by
// the reciprocal of a0) and a delay line d0..d3 followed by a spare 0.
class SectionStates {
public:
  static constexpr int kTaps = 9;
  static constexpr int kDelay = 5;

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

  // Zeroes the delay line of every existing state.
  void ResetDelayLines();

  const double* Taps(int32_t s) const { return &taps_[static_cast<size_t>(s) * kTaps]; }
  double* DelayLine(int32_t s) { return &delay_[static_cast<size_t>(s) * kDelay]; }
  const double* DelayLine(int32_t s) const { return &delay_[static_cast<size_t>(s) * kDelay]; }

private:
  std::vector<double> taps_;
  std::vector<double> delay_;
  std::vector<uint8_t> present_;
};
