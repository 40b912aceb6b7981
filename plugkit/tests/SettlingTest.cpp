// The warm-up a design is given: the first piece boundary after which the
// tail sum of |h| is below the threshold, measured on the impulse response
// as the filter gives it, piece by piece.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugkit/Settling.h"

namespace {

// Feeds h (a whole number of pieces, then zeros) until the meter has seen
// enough; returns its answer.
uint32_t Measure(SettlingMeter& meter, const std::vector<double>& h) {
  meter.Reset();
  std::vector<double> piece(meter.Piece());
  for (size_t at = 0;; at += piece.size()) {
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = at + i < h.size() ? h[at + i] : 0.0;
    if (!meter.Add(piece.data())) break;
  }
  return meter.Samples();
}

// h[n] = (1 - r) r^n: the tail from n on sums to r^n.
std::vector<double> OnePole(double r, size_t length, size_t delay = 0) {
  std::vector<double> h(delay + length, 0.0);
  for (size_t n = 0; n < length; ++n) h[delay + n] = (1.0 - r) * std::pow(r, static_cast<double>(n));
  return h;
}

TEST(Settling, TheFirstPieceBoundaryWhereTheTailIsBelowTheThreshold) {
  struct Case {
    double r;
    uint32_t expected;  // ceil(ln(1e-4) / ln(r)) rounded up to pieces of 64
  };
  for (const Case c : {Case{0.5, 64}, Case{0.9, 128}, Case{0.99, 960}, Case{0.999, 9216}}) {
    SettlingMeter meter(64, 48000);
    EXPECT_EQ(Measure(meter, OnePole(c.r, 200000)), c.expected) << c.r;
  }
}

TEST(Settling, AResponseThatStartsTinyIsMeasuredToItsEnd) {
  // A narrow band-pass starts far below its peak: the zeros before the
  // response must not read as a response that has died away.
  SettlingMeter meter(64, 48000);
  std::vector<double> h = OnePole(0.99, 20000, 640);
  for (size_t n = 0; n < 640; ++n) h[n] = 1e-12;
  EXPECT_EQ(Measure(meter, h), 640u + 960u);
}

TEST(Settling, AResponseThatNeverSettlesGetsTheWholeLimit) {
  SettlingMeter meter(64, 4800);
  EXPECT_EQ(Measure(meter, std::vector<double>(100000, 0.5)), 4800u);
  EXPECT_EQ(Measure(meter, std::vector<double>(100000, NAN)), 4800u);
  EXPECT_EQ(Measure(meter, OnePole(0.9999, 200000)), 4800u);
}

}  // namespace
