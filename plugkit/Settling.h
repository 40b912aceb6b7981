#pragma once
// How long a newly designed filter must run on the signal before it may be
// heard. A filter started from rest differs from one that has always run by
// its zero-input response from the state it lacks; for an input bounded by
// A that difference is bounded by A times the tail sum of |h| of its impulse
// response. Once that tail is below kSettledTail (-80 dB), the new filter's
// output is the steady one's to within what a change may let through, so it
// can be faded in without the start-up transient a filter from rest plays
// (a notch that lets its tone through until its resonances have built up).
//
// The meter reads the impulse response in pieces, as the filter gives it,
// and stops as soon as the settling time is known: past the response's peak
// (a narrow band-pass starts tiny and builds up before it decays), where its
// rest, extrapolated from the decay of the last pieces, is below the
// threshold.
#include <cstdint>
#include <vector>

constexpr double kSettledTail = 1e-4;

class SettlingMeter {
 public:
  // Pieces of `piece` samples, at most `limit` samples in all.
  SettlingMeter(uint32_t piece, uint32_t limit);

  void Reset();
  // Takes the next piece of the impulse response (exactly `piece` samples);
  // true while more is wanted.
  bool Add(const double* h);
  // The warm-up: the first piece boundary after which the tail sum is below
  // kSettledTail, a whole number of pieces, at least one; `limit` when the
  // response had not settled within it.
  uint32_t Samples() const;
  uint32_t Piece() const { return piece_; }

 private:
  uint32_t piece_;
  uint32_t pieces_;
  std::vector<double> sums_;  // |h| summed per piece, capacity limit / piece
  double largest_ = 0.0;
  double rest_ = 0.0;  // the estimated rest after the last piece
  bool done_ = false;
};
