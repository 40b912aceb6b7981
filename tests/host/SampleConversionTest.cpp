// A channel's way out of and back into interleaved frames: every frame
// count around the four-frame steps, non-finite samples at every position,
// the meters against sums taken sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/SampleConversion.h"

namespace {

constexpr int kChannels = 3;
constexpr int kChannel = 1;

// Interleaved frames whose channel kChannel holds distinct values, with a
// NaN and an infinity where `poison` says (-1: none).
template <typename Sample>
std::vector<Sample> Frames(size_t frames, long poison) {
  std::vector<Sample> interleaved(frames * kChannels, Sample(9));
  for (size_t i = 0; i < frames; ++i)
    interleaved[i * kChannels + kChannel] = static_cast<Sample>((i % 2 ? -0.25 : 0.5) * (1.0 + 0.125 * i));
  if (poison >= 0 && static_cast<size_t>(poison) < frames) {
    interleaved[static_cast<size_t>(poison) * kChannels + kChannel] =
        std::numeric_limits<Sample>::quiet_NaN();
    if (static_cast<size_t>(poison) + 1 < frames)
      interleaved[(static_cast<size_t>(poison) + 1) * kChannels + kChannel] =
          -std::numeric_limits<Sample>::infinity();
  }
  return interleaved;
}

template <typename Sample>
void ExpectTakeAndPut() {
  for (size_t frames = 1; frames <= 13; ++frames) {
    for (long poison = -1; poison < static_cast<long>(frames); ++poison) {
      SCOPED_TRACE(testing::Message() << "frames " << frames << ", poison at " << poison);
      const auto in = Frames<Sample>(frames, poison);
      std::vector<double> taken(frames, 7.0);
      LevelMeter meter;
      meter.peak = 0.125;
      meter.sumOfSquares = 1.0;
      meter.count = 5;
      const long long replaced = TakeChannel(in.data(), kChannels, kChannel, frames, taken.data(), meter);

      double peak = 0.125, sum = 1.0, peakOut = 0.0;
      long long bad = 0;
      for (size_t i = 0; i < frames; ++i) {
        const double s = static_cast<double>(in[i * kChannels + kChannel]);
        const double kept = std::isfinite(s) ? s : 0.0;
        bad += std::isfinite(s) ? 0 : 1;
        EXPECT_EQ(taken[i], kept) << "frame " << i;
        EXPECT_FALSE(std::signbit(taken[i]) && taken[i] == 0.0) << "frame " << i;
        peak = std::max(peak, std::fabs(kept));
        peakOut = std::max(peakOut, std::fabs(kept));
        sum += kept * kept;
      }
      EXPECT_EQ(replaced, bad);
      EXPECT_EQ(meter.peak, peak);
      EXPECT_DOUBLE_EQ(meter.sumOfSquares, sum);
      EXPECT_EQ(meter.count, 5 + static_cast<long long>(frames) - bad);

      std::vector<Sample> out(frames * kChannels, Sample(3));
      LevelMeter put;
      PutChannel(taken.data(), frames, kChannels, kChannel, out.data(), put);
      for (size_t i = 0; i < frames * kChannels; ++i)
        EXPECT_EQ(out[i], i % kChannels == kChannel ? static_cast<Sample>(taken[i / kChannels]) : Sample(3))
            << "sample " << i;
      EXPECT_EQ(put.peak, peakOut);
      EXPECT_DOUBLE_EQ(put.sumOfSquares, sum - 1.0);
      EXPECT_EQ(put.count, static_cast<long long>(frames));
    }
  }
}

TEST(SampleConversion, FloatChannelsTakeOutAndPutBackEveryFrameCount) { ExpectTakeAndPut<float>(); }
TEST(SampleConversion, DoubleChannelsTakeOutAndPutBackEveryFrameCount) { ExpectTakeAndPut<double>(); }

}  // namespace
