// The fast second-order cascade kernel against the plain recursion: the same
// output bits and the same delay lines on every path, for 1 to 60 sections,
// odd and split block lengths, in place and not.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "RandomCascade.h"
#include "dsp/BiquadFilter.h"
#include "dsp/BiquadKernel.h"

namespace {

using testcascade::SameBits;
using testcascade::SameDelayLines;

// Random stable sections: a pole pair inside radius 0.995, a zero pair near
// the unit circle, a random gain.
void FillRandomBiquads(BiquadStates& states, int32_t sections, uint64_t seed) {
  // The draws depend only on the seed and the section count, so two calls with the same arguments
  // fill two tables with the same taps. The comparisons below rest on that.
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double pi = std::acos(-1.0);
  states.Prepare(sections);
  for (int32_t s = 0; s < sections; ++s) {
    // r stays below 0.995, so the pole pair at angle w lies inside the unit circle. zr runs from
    // 0.5 to 1.1, so some zeros fall outside it, which does not affect stability.
    const double r = 0.3 + 0.695 * unit(rng), w = pi * unit(rng);
    const double zr = 0.5 + 0.6 * unit(rng), zw = pi * unit(rng), g = 0.05 + unit(rng);
    // The order is b0, b1, b2, a1, a2 with a0 taken as 1. A conjugate pair of radius r and angle w
    // expands to 1 - 2r cos(w) z^-1 + r^2 z^-2, and the zero pair does the same, scaled by g.
    const double taps[BiquadStates::kTaps] = {g, -2.0 * g * zr * std::cos(zw), g * zr * zr,
                                              -2.0 * r * std::cos(w), r * r};
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(states.Create(s, taps));
  }
}

using Runner = void (*)(KernelPath, BiquadStates&, const double*, double*, int32_t);

// Both tables start equal and are not reset between blocks, so each block also tests the delay
// lines left by the one before. The first mismatch ends the run, since later blocks would only
// repeat it.
void ExpectBitIdentical(KernelPath path, Runner run, int32_t sections, const std::vector<int32_t>& blocks,
                        bool inPlace, uint64_t seed) {
  BiquadStates ref, fast;
  FillRandomBiquads(ref, sections, seed);
  FillRandomBiquads(fast, sections, seed);
  for (size_t b = 0; b < blocks.size(); ++b) {
    const auto n = static_cast<size_t>(blocks[b]);
    // Adding b to the seed gives each block of a run its own signal.
    const std::vector<double> input = testcascade::RandomSignal(n, seed * 131 + b);
    // The fill of 7.0 lies outside the signal's range of -1 to 1 and makes a sample that only one
    // side wrote show up as a difference.
    std::vector<double> expected(n, 7.0);
    RunBiquadCascadeReference(ref, input.data(), expected.data(), blocks[b]);
    std::vector<double> out(n, 7.0);
    if (inPlace) {
      out = input;
      run(path, fast, out.data(), out.data(), blocks[b]);
    } else {
      run(path, fast, input.data(), out.data(), blocks[b]);
    }
    ASSERT_TRUE(SameBits(out, expected)) << sections << " sections, block " << b << " of length " << n;
    // Equal output is not enough: a wrong delay value at the end of a block would only surface in
    // the next one.
    ASSERT_TRUE(SameDelayLines(fast, ref)) << sections << " sections, block " << b;
  }
}

// Adapts the kernel's own choice of path to the Runner signature; the path argument is ignored.
void RunChosen(KernelPath, BiquadStates& states, const double* in, double* out, int32_t n) {
  RunBiquadCascade(states, in, out, n);
}

class BiquadKernelPath : public ::testing::TestWithParam<KernelPath> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so instructions the processor lacks are
    // not executed.
    if (!KernelPathSupported(GetParam())) GTEST_SKIP() << KernelPathName(GetParam()) << " not supported here";
  }
};

TEST_P(BiquadKernelPath, MatchesReferenceForOneToSixtySections) {
  // Odd lengths, lengths shorter than the wavefront and consecutive blocks
  // that carry the delay lines.
  const std::vector<int32_t> blocks = {1, 3, 17, 1031, 5, 64, 1, 250};
  // The seeds 1001 to 1060 and 2001 to 2060 do not overlap, so the in-place runs use other taps
  // and signals than the runs with separate buffers.
  for (int32_t sections = 1; sections <= 60; ++sections) {
    ExpectBitIdentical(GetParam(), RunBiquadCascadeWith, sections, blocks, false,
                       1000 + static_cast<uint64_t>(sections));
    ExpectBitIdentical(GetParam(), RunBiquadCascadeWith, sections, blocks, true,
                       2000 + static_cast<uint64_t>(sections));
  }
}

// With the impulse at sample 99 and the first block ending there, the response in the later blocks
// comes entirely from the carried delay lines. The blocks of 100, 37 and 163 samples add up to the
// 300 of the single run.
TEST_P(BiquadKernelPath, ImpulseSplitAcrossBlocksEqualsOneBlock) {
  for (const int32_t sections : {1, 8, 21, 53}) {
    BiquadStates whole, split;
    FillRandomBiquads(whole, sections, 77);
    FillRandomBiquads(split, sections, 77);
    std::vector<double> one(300, 0.0);
    one[99] = 1.0;
    RunBiquadCascadeWith(GetParam(), whole, one.data(), one.data(), 300);
    std::vector<double> two(300, 0.0);
    two[99] = 1.0;  // the last sample of the first block
    RunBiquadCascadeWith(GetParam(), split, two.data(), two.data(), 100);
    RunBiquadCascadeWith(GetParam(), split, two.data() + 100, two.data() + 100, 37);
    RunBiquadCascadeWith(GetParam(), split, two.data() + 137, two.data() + 137, 163);
    EXPECT_TRUE(SameBits(one, two)) << sections << " sections";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, BiquadKernelPath,
                         ::testing::Values(KernelPath::Portable, KernelPath::Avx, KernelPath::Avx2,
                                           KernelPath::Avx512),
                         [](const ::testing::TestParamInfo<KernelPath>& info) {
                           // The path name becomes the suffix of the test name, so it must be
                           // unique and made of letters, digits or underscores, as GoogleTest
                           // requires.
                           return std::string(KernelPathName(info.param));
                         });

// What the audio path calls: the wavefront, the short-block path (every
// length up to 8) or the plain recursion by block length, the same bits
// either way.
TEST(BiquadKernel, ChosenPathMatchesReference) {
  const std::vector<int32_t> blocks = {1, 2, 3, 4, 5, 6, 8, 9, 15, 16, 17, 4096, 7, 33};
  for (const int32_t sections : {1, 2, 7, 8, 21, 53}) {
    // RunChosen ignores the path, so Portable here only fills the parameter.
    ExpectBitIdentical(KernelPath::Portable, RunChosen, sections, blocks, false,
                       31 + static_cast<uint64_t>(sections));
    ExpectBitIdentical(KernelPath::Portable, RunChosen, sections, blocks, true,
                       41 + static_cast<uint64_t>(sections));
  }
}

TEST(BiquadKernel, BestPathIsSupported) { EXPECT_TRUE(KernelPathSupported(BestBiquadPath())); }

TEST(BiquadKernel, NoSectionCopiesTheInput) {
  BiquadStates none;
  const std::vector<double> input = testcascade::RandomSignal(50, 4);
  for (const int32_t n : {5, 50}) {
    // Both buffers are longer than the 5-sample block. SameBits compares all 50 entries, so the
    // two functions must also agree on the tail past n.
    std::vector<double> out(input.size(), 9.0), ref(input.size(), 9.0);
    RunBiquadCascade(none, input.data(), out.data(), n);
    RunBiquadCascadeReference(none, input.data(), ref.data(), n);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + n, input.begin()));
    EXPECT_TRUE(SameBits(out, ref));
  }
}

TEST(BiquadKernel, NullPointersAndEmptyBlocksDoNothing) {
  BiquadStates states;
  FillRandomBiquads(states, 3, 1);
  std::vector<double> buffer = {1.0, 2.0};
  RunBiquadCascade(states, nullptr, buffer.data(), 2);
  RunBiquadCascade(states, buffer.data(), nullptr, 2);
  RunBiquadCascade(states, buffer.data(), buffer.data(), 0);
  RunBiquadCascadeWith(KernelPath::Portable, states, buffer.data(), buffer.data(), -4);
  RunBiquadCascadeReference(states, nullptr, buffer.data(), 2);
  EXPECT_EQ(buffer, (std::vector<double>{1.0, 2.0}));
  // The new table starts with zero delay lines, and a run over 1.0 and 2.0 would normally leave
  // something in them, so zeros here show that the state was left alone as well as the buffer.
  for (int32_t s = 0; s < 3; ++s)
    EXPECT_EQ(states.DelayLine(s), (std::array<double, BiquadStates::kDelay>{}));
}

}  // namespace
