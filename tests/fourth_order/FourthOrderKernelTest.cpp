/*
 * Holds the fast fourth-order cascade kernel to the output bits and delay lines of the plain
 * reference cascade. Two tables are filled from one seed, one is run by each side, and both are
 * compared after every block. The parameterised tests repeat this on each instruction-set path and
 * skip those the processor lacks; the others go through RunCascade, which takes no path. The
 * remaining cases cover tables with missing sections, tables with none, and calls with null
 * pointers or no samples.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RandomQuartics.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "bench/fourth_order/FourthOrderKernel.h"

namespace {

using testcascade::SameBits;
using testcascade::SameDelayLines;

// Runs the same blocks through the reference cascade and through the fast
// kernel on `path` (in place or not) and expects the same output bits and the
// same delay lines after every block.
void ExpectBitIdentical(KernelPath path, int32_t sections, const std::vector<int32_t>& blocks, bool inPlace,
                        uint64_t seed) {
  // Neither table is reset between blocks, so a block starts from the delay lines its predecessor
  // left, and an error in the state shows up even if that block's output was right.
  FourthOrderStates ref, fast;
  testcascade::FillRandomCascade(ref, sections, seed);
  testcascade::FillRandomCascade(fast, sections, seed);
  for (size_t b = 0; b < blocks.size(); ++b) {
    const auto n = static_cast<size_t>(blocks[b]);
    // The seed differs per block, so a kernel that reused old samples would not match by chance.
    const std::vector<double> input = testcascade::RandomSignal(n, seed * 131 + b);
    // The reference overwrites its input array, so it works on a copy and the fast kernel still
    // gets the original signal.
    std::vector<double> workIn = input, workOut(n, 7.0);
    RunCascadeReference(ref, workIn.data(), workOut.data(), blocks[b]);
    std::vector<double> out(n, 7.0);
    // In place, the kernel reads and writes one buffer, so a sample overwritten before it was read
    // would change the result.
    if (inPlace) {
      out = input;
      RunCascadeWith(path, fast, out.data(), out.data(), blocks[b]);
    } else {
      RunCascadeWith(path, fast, input.data(), out.data(), blocks[b]);
    }
    ASSERT_TRUE(SameBits(out, workOut)) << sections << " sections, block " << b << " of length " << n;
    // The reference must leave the final result in both of its arrays, whatever the number of
    // sections.
    ASSERT_TRUE(SameBits(workIn, workOut));
    ASSERT_TRUE(SameDelayLines(fast, ref)) << sections << " sections, block " << b;
  }
}

class FourthOrderKernelPath : public ::testing::TestWithParam<KernelPath> {
 protected:
  void SetUp() override {
    // Skipping here, before the body starts, avoids running instructions the processor does not
    // have.
    if (!KernelPathSupported(GetParam())) GTEST_SKIP() << KernelPathName(GetParam()) << " not supported here";
  }
};

TEST_P(FourthOrderKernelPath, MatchesReferenceForOneToFortySections) {
  // Odd lengths, lengths shorter than the wavefront and consecutive blocks
  // that carry the delay lines.
  const std::vector<int32_t> blocks = {1, 3, 17, 2027, 5, 64, 1};
  // Each section count is tried both ways, with seeds from 1001 and from 2001 up, so the two runs
  // differ in taps and signal as well as in buffers.
  for (int32_t sections = 1; sections <= 40; ++sections) {
    ExpectBitIdentical(GetParam(), sections, blocks, false, 1000 + static_cast<uint64_t>(sections));
    ExpectBitIdentical(GetParam(), sections, blocks, true, 2000 + static_cast<uint64_t>(sections));
  }
}

// The impulse sits at sample 31, the last of the first 32. Everything the second block puts out
// therefore comes from the delay lines, and a value lost at the boundary would change it.
TEST_P(FourthOrderKernelPath, ImpulseSplitAcrossBlocksEqualsOneBlock) {
  for (const int32_t sections : {1, 8, 21}) {
    FourthOrderStates whole, split;
    testcascade::FillRandomCascade(whole, sections, 77);
    testcascade::FillRandomCascade(split, sections, 77);
    std::vector<double> one(64, 0.0);
    one[31] = 1.0;
    RunCascadeWith(GetParam(), whole, one.data(), one.data(), 64);
    std::vector<double> two(64, 0.0);
    two[31] = 1.0;  // the last sample of the first block
    RunCascadeWith(GetParam(), split, two.data(), two.data(), 32);
    RunCascadeWith(GetParam(), split, two.data() + 32, two.data() + 32, 32);
    EXPECT_TRUE(SameBits(one, two)) << sections << " sections";
  }
}

TEST_P(FourthOrderKernelPath, UnitSectionsPassTheInputUnchanged) {
  // b = a = [1, 0, 0, 0, 0] and b = a = [2, 0, 0, 0, 0]: the taps are
  // normalised by a0, so both are the identity.
  const double unit[10] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  const double twice[10] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0};
  // A kernel that ignored a0 would still pass with the first set; the second would then double the
  // signal in each section, giving a factor of 32 after five.
  for (const double* taps : {unit, twice}) {
    for (const int32_t sections : {1, 5}) {
      FourthOrderStates states;
      states.Prepare(sections);
      for (int32_t s = 0; s < sections; ++s) ASSERT_TRUE(states.Create(s, taps));
      // 333 is odd, so the block does not divide evenly into vector lanes.
      const std::vector<double> input = testcascade::RandomSignal(333, 5);
      std::vector<double> out(input.size());
      RunCascadeWith(GetParam(), states, input.data(), out.data(), static_cast<int32_t>(input.size()));
      // Equal values: the recursion adds d0 = +0 to b0*x, so a -0 input leaves as +0.
      EXPECT_EQ(out, input) << "b0 = a0 = " << taps[0] << ", " << sections << " sections";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FourthOrderKernelPath,
                         ::testing::Values(KernelPath::Portable, KernelPath::Avx, KernelPath::Avx2,
                                           KernelPath::Avx512),
                         [](const ::testing::TestParamInfo<KernelPath>& info) {
                           // GoogleTest appends this to the test name, so path names must be
                           // unique and hold only letters, digits or underscores.
                           return std::string(KernelPathName(info.param));
                         });

// The path picked for this processor must be one it can run.
TEST(FourthOrderKernel, BestPathIsSupported) { EXPECT_TRUE(KernelPathSupported(BestKernelPath())); }

// With entry 2 destroyed, five of the six sections remain. Both sides must skip the gap and pass
// the signal from section 1 straight to section 3.
TEST(FourthOrderKernel, IncompleteTableRunsTheExistingSectionsLikeTheReference) {
  FourthOrderStates ref, fast;
  testcascade::FillRandomCascade(ref, 6, 9);
  testcascade::FillRandomCascade(fast, 6, 9);
  ref.Destroy(2);
  fast.Destroy(2);
  // Makes sure the table really has a gap, so that the test does not run on a full cascade.
  ASSERT_FALSE(fast.Complete());
  const std::vector<double> input = testcascade::RandomSignal(100, 3);
  std::vector<double> workIn = input, workOut(input.size()), out(input.size());
  RunCascadeReference(ref, workIn.data(), workOut.data(), 100);
  RunCascade(fast, input.data(), out.data(), 100);
  EXPECT_TRUE(SameBits(out, workOut));
  EXPECT_TRUE(SameDelayLines(fast, ref));
}

TEST(FourthOrderKernel, NoSectionCopiesTheInput) {
  FourthOrderStates none;  // never prepared
  FourthOrderStates empty;
  empty.Prepare(3);  // entries without states
  const std::vector<double> input = testcascade::RandomSignal(50, 4);
  // An unprepared table and a prepared one without sections must behave alike: the signal is
  // copied through, negative zeros included, since SameBits compares the bytes.
  for (FourthOrderStates* states : {&none, &empty}) {
    std::vector<double> out(input.size(), 9.0);
    RunCascade(*states, input.data(), out.data(), 50);
    EXPECT_TRUE(SameBits(out, input));
    std::vector<double> workIn = input, workOut(input.size(), 9.0);
    RunCascadeReference(*states, workIn.data(), workOut.data(), 50);
    EXPECT_TRUE(SameBits(workOut, input));
  }
}

// Each call has a null pointer or a length of zero or less, and must return before it touches the
// buffer or the states. Both the fast cascade and the reference are held to this.
TEST(FourthOrderKernel, NullPointersAndEmptyBlocksDoNothing) {
  FourthOrderStates states;
  testcascade::FillRandomCascade(states, 3, 1);
  std::vector<double> buffer = {1.0, 2.0};
  RunCascade(states, nullptr, buffer.data(), 2);
  RunCascade(states, buffer.data(), nullptr, 2);
  RunCascade(states, buffer.data(), buffer.data(), 0);
  RunCascade(states, buffer.data(), buffer.data(), -4);
  RunCascadeReference(states, nullptr, buffer.data(), 2);
  RunCascadeReference(states, buffer.data(), buffer.data(), -1);
  EXPECT_EQ(buffer, (std::vector<double>{1.0, 2.0}));
  // The delay lines start at zero, and filtering the values 1 and 2 would normally change them, so
  // this catches a call that ran without altering the buffer.
  for (int32_t s = 0; s < 3; ++s) EXPECT_EQ(states.DelayLine(s), (std::array<double, 5>{}));
}

}  // namespace
