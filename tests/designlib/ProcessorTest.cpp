// The library's running filter: blocks make one signal whatever their
// lengths, layouts and sample types; Reset starts afresh; FiltFilt is
// zero-phase and leaves the running state alone.
#include <gtest/gtest.h>
#include <virelance/Processor.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "LibrarySpec.h"

namespace {

using virelance::Layout;

virelance::Filter Designed(virelance::Family family, virelance::ResponseType type, double f1, double f2,
                           double f3 = 0, double f4 = 0) {
  return virelance::Design(LibrarySpec(family, type, f1, f2, f3, f4));
}

// Designed once, on first use, and then shared, so the Processors built from it start from
// identical coefficients and their outputs can be compared exactly.
const virelance::Filter& Band() {
  static const virelance::Filter filter =
      Designed(virelance::Family::Elliptic, virelance::ResponseType::BandPass, 500, 1000, 2000, 4000);
  return filter;
}

// A linear congruential generator whose unsigned arithmetic wraps at 2^32 by definition, so a seed
// gives the same signal everywhere. The shift keeps the top 24 bits, which scale to the range from
// -1 up to but not including 1. Seed 1 first becomes 1015568748, shifted 3967065, giving about
// -0.527.
std::vector<double> Noise(size_t n, uint32_t seed) {
  std::vector<double> x(n);
  for (double& v : x) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
  }
  return x;
}

TEST(Processor, BlocksOfAnyLengthMakeOneSignal) {
  const auto x = Noise(5000, 1);
  virelance::Processor whole(Band());
  std::vector<double> expected(x.size());
  whole.Process(x.data(), expected.data(), x.size());
  // Except for 1 and 1000, these lengths do not divide 5000 and leave a shorter last block: 7
  // leaves 2 samples, 1024 leaves 904, 4999 leaves 1. The comparison is exact, so the state
  // carried from block to block must lose nothing.
  for (size_t piece : {1u, 7u, 64u, 1000u, 1024u, 4999u}) {
    virelance::Processor run(Band());
    std::vector<double> y(x.size());
    for (size_t at = 0; at < x.size(); at += piece)
      run.Process(x.data() + at, y.data() + at, std::min(piece, x.size() - at));
    EXPECT_EQ(y, expected) << piece;
  }
  // In place, too.
  virelance::Processor run(Band());
  std::vector<double> y = x;
  // Input and output are the same buffer, so each sample must be read before it is overwritten.
  run.Process(y.data(), y.data(), y.size());
  EXPECT_EQ(y, expected);
}

TEST(Processor, ChannelsInEitherLayoutRunAsSeparateMonoSignals) {
  const size_t frames = 3000;
  const int channels = 3;
  std::vector<std::vector<double>> mono;
  std::vector<double> interleaved(frames * channels), planar(frames * channels);
  for (int c = 0; c < channels; ++c) {
    // A different seed for each channel, so that mixed-up channels cannot go unnoticed.
    const auto x = Noise(frames, 10 + c);
    virelance::Processor one(Band());
    std::vector<double> y(frames);
    one.Process(x.data(), y.data(), frames);
    mono.push_back(y);
    for (size_t i = 0; i < frames; ++i) {
      // Sample 2 of channel 1 is at 2 * 3 + 1 = 7 here and at 3000 + 2 = 3002 in the planar
      // buffer.
      interleaved[i * channels + c] = x[i];
      planar[c * frames + i] = x[i];
    }
  }
  virelance::Processor a(Band(), channels), b(Band(), channels);
  // The length passed is frames per channel, not the 9000 values in the buffer. Both layouts are
  // run in place.
  a.Process(interleaved.data(), interleaved.data(), frames, Layout::Interleaved);
  b.Process(planar.data(), planar.data(), frames, Layout::Planar);
  for (int c = 0; c < channels; ++c)
    for (size_t i = 0; i < frames; ++i) {
      ASSERT_EQ(interleaved[i * channels + c], mono[c][i]) << c << " " << i;
      ASSERT_EQ(planar[c * frames + i], mono[c][i]) << c << " " << i;
    }
}

TEST(Processor, FloatBlocksRunInDoubleAndRoundOnce) {
  const auto x = Noise(2048, 3);
  std::vector<float> xf(x.begin(), x.end()), yf(x.size());
  // Widened from the floats, not copied from x, so both Processors receive the same values.
  std::vector<double> xd(xf.begin(), xf.end()), yd(x.size());
  virelance::Processor f(Band()), d(Band());
  f.Process(xf.data(), yf.data(), xf.size());
  d.Process(xd.data(), yd.data(), xd.size());
  // Exact equality holds only if the float run keeps its state in double and rounds just the
  // output; rounding between sections or samples would drift away.
  for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(yf[i], static_cast<float>(yd[i])) << i;
}

TEST(Processor, ResetStartsAfresh) {
  const auto x = Noise(1500, 4);
  virelance::Processor run(Band());
  std::vector<double> first(x.size()), again(x.size());
  run.Process(x.data(), first.data(), x.size());
  // Without this the second run would start from the state the first one left, and its opening
  // samples would differ.
  run.Reset();
  run.Process(x.data(), again.data(), x.size());
  EXPECT_EQ(first, again);
}

TEST(Processor, WithoutSectionsPassesTheSignal) {
  // Equal edges make the design fail, which leaves a filter without sections.
  const virelance::Filter refused =
      Designed(virelance::Family::Butterworth, virelance::ResponseType::LowPass, 1000, 1000);
  ASSERT_NE(refused.status, virelance::Status::Ok);
  virelance::Processor run(refused, 2);
  EXPECT_EQ(run.Sections(), 0);
  const auto x = Noise(200, 5);
  std::vector<double> y(x.size());
  // The 200 values are 100 frames of two channels, hence the halved length.
  run.Process(x.data(), y.data(), x.size() / 2);
  EXPECT_EQ(x, y);
}

TEST(Processor, FiltFiltHasZeroPhaseAndKeepsTheRunningState) {
  const virelance::Filter filter =
      Designed(virelance::Family::ChebyshevI, virelance::ResponseType::LowPass, 2000, 3000);
  virelance::Processor run(filter);
  // The odd order's first-order section (b2 = a2 = 0) shortens the padding.
  const size_t sections = filter.secondOrderSections.size();
  size_t firstOrder = 0;
  // Counts the first-order sections by adding each comparison's result as 0 or 1. Two second-order
  // sections and one first-order one give a padding of 3 * (2 * 3 + 1 - 1) = 18.
  for (const auto& q : filter.secondOrderSections) firstOrder += q[2] == 0.0 && q[5] == 0.0;
  EXPECT_EQ(run.FiltFiltPadding(), 3 * (2 * sections + 1 - firstOrder));
  // A symmetric pulse stays symmetric about its centre.
  const size_t n = 4001;
  std::vector<double> x(n, 0.0), y(n);
  // The pulse spans 1900 to 2100, centred on 2000, which is also the middle of the 4001 samples,
  // so both ends are treated alike.
  for (size_t i = 1900; i <= 2100; ++i) x[i] = 1.0;
  const auto before = Noise(100, 6);
  std::vector<double> out(before.size());
  // Only the first half of the signal runs here. FiltFilt is called before the second half, so any
  // change it made to the state would show in the output from sample 50 on.
  run.Process(before.data(), out.data(), 50);
  ASSERT_TRUE(run.FiltFilt(x.data(), y.data(), n));
  for (size_t i = 0; i < 1000; ++i) EXPECT_NEAR(y[2000 - i], y[2000 + i], 1e-9) << i;
  // A constant passes at the gain of 0 Hz, squared, with no start-up.
  std::vector<double> level(n, 0.25), leveled(n);
  ASSERT_TRUE(run.FiltFilt(level.data(), leveled.data(), n));
  const double g = std::abs(virelance::FrequencyResponse(filter, {0.0})[0]);
  // The signal passes the filter once forwards and once backwards, so the gain applies twice.
  // Samples from the very first on are checked, where a start-up transient would show.
  for (size_t i = 0; i < n; i += 100) EXPECT_NEAR(leveled[i], 0.25 * g * g, 1e-12) << i;
  // The running state went on where it was.
  virelance::Processor fresh(filter);
  std::vector<double> expected(before.size());
  // The reference takes all 100 samples in one call, with no FiltFilt between.
  fresh.Process(before.data(), expected.data(), before.size());
  run.Process(before.data() + 50, out.data() + 50, 50);
  EXPECT_EQ(out, expected);
  // Too short for the padding: refused, nothing written.
  std::vector<double> shortOut(run.FiltFiltPadding(), 7.0);
  EXPECT_FALSE(run.FiltFilt(level.data(), shortOut.data(), shortOut.size()));
  EXPECT_EQ(shortOut, std::vector<double>(shortOut.size(), 7.0));
}

}  // namespace
