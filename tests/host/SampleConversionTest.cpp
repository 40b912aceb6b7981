// A channel's way out of and back into interleaved frames: every frame
// count around the four-frame steps, non-finite samples at every position,
// the meters against sums taken sample by sample, for every layout (mono,
// either channel of stereo, any other count) on every path the processor
// runs; and the paths against each other, to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "host/batch/SampleConversion.h"

namespace {

// Which channel of how many.
struct Layout {
  int channels;
  int channel;
};
constexpr Layout kLayouts[] = {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {8, 5}};
constexpr ConversionPath kPaths[] = {ConversionPath::Portable, ConversionPath::Avx2};

// Interleaved frames whose channel `layout.channel` holds distinct values,
// with a NaN and an infinity where `poison` says (-1: none).
template <typename Sample>
std::vector<Sample> Frames(const Layout& layout, size_t frames, long poison) {
  const auto channels = static_cast<size_t>(layout.channels);
  const auto channel = static_cast<size_t>(layout.channel);
  // The other channels hold 9, which no value of the tested channel reaches, so a read with the
  // wrong stride or offset shows up at once.
  std::vector<Sample> interleaved(frames * channels, Sample(9));
  // Signs alternate and magnitudes grow, so a swapped or repeated frame is seen: frame 0 gives
  // 0.5, frame 1 gives -0.25 * 1.125 = -0.28125, frame 2 gives 0.5 * 1.25 = 0.625. These are exact
  // in float too, so widening to double loses nothing.
  for (size_t i = 0; i < frames; ++i)
    interleaved[i * channels + channel] = static_cast<Sample>((i % 2 ? -0.25 : 0.5) * (1.0 + 0.125 * i));
  // The NaN sits at `poison` and the infinity right after it, when there is a frame left for it. A
  // poison on the last frame thus makes one bad sample, an earlier one makes two.
  if (poison >= 0 && static_cast<size_t>(poison) < frames) {
    interleaved[static_cast<size_t>(poison) * channels + channel] = std::numeric_limits<Sample>::quiet_NaN();
    if (static_cast<size_t>(poison) + 1 < frames)
      interleaved[(static_cast<size_t>(poison) + 1) * channels + channel] =
          -std::numeric_limits<Sample>::infinity();
  }
  return interleaved;
}

template <typename Sample>
void ExpectTakeAndPut(const Layout& layout, ConversionPath path) {
  const auto channels = static_cast<size_t>(layout.channels);
  const auto channel = static_cast<size_t>(layout.channel);
  // From one frame to 13 = 3 * 4 + 1, so each remainder of a four-frame step comes up, both alone
  // and after whole steps.
  for (size_t frames = 1; frames <= 13; ++frames) {
    for (long poison = -1; poison < static_cast<long>(frames); ++poison) {
      SCOPED_TRACE(testing::Message() << "frames " << frames << ", poison at " << poison);
      const auto in = Frames<Sample>(layout, frames, poison);
      // Filled with 7, which no expected sample equals, so a frame that TakeChannel fails to write
      // is caught.
      std::vector<double> taken(frames, 7.0);
      LevelMeter meter;
      // The meter starts with levels already in it, since TakeChannel must add to what it is
      // given. With one frame that is poisoned, the peak has to stay 0.125 and the sum 1.
      meter.peak = 0.125;
      meter.sumOfSquares = 1.0;
      meter.count = 5;
      const long long replaced =
          TakeChannel(in.data(), layout.channels, layout.channel, frames, taken.data(), meter, path);

      // The reference starts from the same preload as `meter`. `peakOut` starts at zero instead,
      // because the put meter below starts fresh.
      double peak = 0.125, sum = 1.0, peakOut = 0.0;
      long long bad = 0;
      for (size_t i = 0; i < frames; ++i) {
        const double s = static_cast<double>(in[i * channels + channel]);
        // A non-finite sample is expected to come out as zero and to be counted in the return
        // value.
        const double kept = std::isfinite(s) ? s : 0.0;
        bad += std::isfinite(s) ? 0 : 1;
        EXPECT_EQ(taken[i], kept) << "frame " << i;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check: a replaced
        // negative infinity must become plain zero.
        EXPECT_FALSE(std::signbit(taken[i]) && taken[i] == 0.0) << "frame " << i;
        peak = std::max(peak, std::fabs(kept));
        peakOut = std::max(peakOut, std::fabs(kept));
        sum += kept * kept;
      }
      EXPECT_EQ(replaced, bad);
      EXPECT_EQ(meter.peak, peak);
      // The sum may be off by a few units in the last place, which leaves room for another order
      // of adding. The peak has no rounding and is compared exactly.
      EXPECT_DOUBLE_EQ(meter.sumOfSquares, sum);
      // Replaced samples don't enter the count: 13 frames with two bad ones give 5 + 13 - 2 = 16.
      EXPECT_EQ(meter.count, 5 + static_cast<long long>(frames) - bad);

      // PutChannel may write only its own channel, so the 3 in the others must survive.
      std::vector<Sample> out(frames * channels, Sample(3));
      LevelMeter put;
      PutChannel(taken.data(), frames, layout.channels, layout.channel, out.data(), put, path);
      // The remainder picks the channel and the quotient the frame: in stereo, index 5 is channel
      // 1 of frame 2.
      for (size_t i = 0; i < frames * channels; ++i)
        EXPECT_EQ(out[i], i % channels == channel ? static_cast<Sample>(taken[i / channels]) : Sample(3))
            << "sample " << i;
      EXPECT_EQ(put.peak, peakOut);
      // `sum` still holds the 1.0 preloaded for the take meter, which the put meter never had.
      EXPECT_DOUBLE_EQ(put.sumOfSquares, sum - 1.0);
      // Every frame counts here, because the bad samples were already turned into zeros on the way
      // out.
      EXPECT_EQ(put.count, static_cast<long long>(frames));
    }
  }
}

template <typename Sample>
void ExpectTakeAndPutOnEveryPath() {
  for (const auto path : kPaths) {
    // A path the processor can't run is passed over without a failure, so the remaining paths are
    // still tested.
    if (!ConversionPathSupported(path)) continue;
    for (const auto& layout : kLayouts) {
      SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << ", channel " << layout.channel
                                      << " of " << layout.channels);
      ExpectTakeAndPut<Sample>(layout, path);
    }
  }
}

TEST(SampleConversion, FloatChannelsTakeOutAndPutBackEveryFrameCount) {
  ExpectTakeAndPutOnEveryPath<float>();
}
TEST(SampleConversion, DoubleChannelsTakeOutAndPutBackEveryFrameCount) {
  ExpectTakeAndPutOnEveryPath<double>();
}

// Comparing bytes tells -0.0 from 0.0 and lets a NaN equal itself, which == does not. The fields
// are taken one by one so that padding between them can't matter.
bool SameBits(const LevelMeter& a, const LevelMeter& b) {
  return std::memcmp(&a.peak, &b.peak, sizeof a.peak) == 0 &&
         std::memcmp(&a.sumOfSquares, &b.sumOfSquares, sizeof a.sumOfSquares) == 0 && a.count == b.count;
}

// The wide path does per lane what the portable one does: the same samples
// and meters to the bit, over noise sprinkled with NaN, infinities, zeros of
// either sign and the largest magnitudes, from meters that already hold
// sums.
template <typename Sample>
void ExpectPathsToAgree() {
  if (!ConversionPathSupported(ConversionPath::Avx2)) GTEST_SKIP() << "no AVX2 on this processor";
  // A fixed seed, so a failure comes back on the next run.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> noise(-2.0, 2.0);
  std::uniform_int_distribution<int> pick(0, 30);
  // Six of the 31 picks are specials, about one sample in five. For double, the square of the
  // largest magnitude overflows to infinity, and both paths have to agree on that as well.
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             -0.0,
                             0.0,
                             -static_cast<double>(std::numeric_limits<Sample>::max())};
  const auto value = [&] {
    const int k = pick(random);
    return k < 6 ? specials[k] : noise(random);
  };
  // The counts are none, less than one step of four, exactly one, 31 = 7 * 4 + 3, 1024 = 256 * 4
  // and 1027 = 256 * 4 + 3, so whole steps and leftovers are both compared.
  for (const auto& layout : kLayouts)
    for (const size_t frames : {size_t{0}, size_t{3}, size_t{4}, size_t{31}, size_t{1024}, size_t{1027}}) {
      SCOPED_TRACE(testing::Message()
                   << frames << " frames, channel " << layout.channel << " of " << layout.channels);
      std::vector<Sample> in(frames * static_cast<size_t>(layout.channels));
      for (auto& s : in) s = static_cast<Sample>(value());
      std::vector<double> effectOut(frames);
      // These go to PutChannel as they are, NaN and infinities included, while the tests above
      // give it only samples that TakeChannel has cleaned.
      for (auto& s : effectOut) s = value();
      LevelMeter start;
      start.peak = 0.75;
      start.sumOfSquares = 3.25;
      start.count = 17;

      LevelMeter takenMeter[2] = {start, start}, putMeter[2] = {start, start};
      std::vector<double> taken[2] = {std::vector<double>(frames), std::vector<double>(frames)};
      // Both targets start as copies of the input, so the comparison of whole buffers below also
      // covers the channels PutChannel must leave alone.
      std::vector<Sample> put[2] = {in, in};
      long long replaced[2];
      // `p` indexes kPaths, so slot 0 is the portable result and slot 1 the AVX2 one.
      for (size_t p = 0; p < 2; ++p) {
        replaced[p] = TakeChannel(in.data(), layout.channels, layout.channel, frames, taken[p].data(),
                                  takenMeter[p], kPaths[p]);
        PutChannel(effectOut.data(), frames, layout.channels, layout.channel, put[p].data(), putMeter[p],
                   kPaths[p]);
      }
      EXPECT_EQ(replaced[0], replaced[1]);
      EXPECT_TRUE(SameBits(takenMeter[0], takenMeter[1]));
      EXPECT_TRUE(SameBits(putMeter[0], putMeter[1]));
      if (frames == 0) continue;  // nothing to compare (and no buffers)
      EXPECT_EQ(std::memcmp(taken[0].data(), taken[1].data(), frames * sizeof(double)), 0);
      EXPECT_EQ(std::memcmp(put[0].data(), put[1].data(), put[0].size() * sizeof(Sample)), 0);
    }
}

TEST(SampleConversion, FloatPathsAgreeToTheBit) { ExpectPathsToAgree<float>(); }
TEST(SampleConversion, DoublePathsAgreeToTheBit) { ExpectPathsToAgree<double>(); }

}  // namespace
