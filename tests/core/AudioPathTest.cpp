// The audio path as a host drives it: Start, Process per block, Stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "FakeHost.h"
#include "ScratchFolder.h"
#include "bench/fourth_order/FourthOrderFilter.h"
#include "core/SectionStates.h"
#include "design/SecondOrderSections.h"
#include "dsp/BiquadFilter.h"
#include "response/NumberFormat.h"

namespace {

// Runs a loaded effect through its start, process and stop operations and checks what arrives on
// its output pins, mostly by exact equality. RunThrough cuts a signal into host blocks and relies
// on the effect to carry its filter state from one call to the next. Reference and
// FourthOrderReference work out the expected output in a single pass over states of their own.
// Tests set host.block before start, where the effect picks the length up, and pass RunThrough a
// matching length. Noise is seeded, so a failure repeats with the same samples.
std::vector<double> Noise(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = d(random);
  return v;
}

// Runs `signal` through the effect in blocks of the host's length, the last
// block short, and returns output pin 1.
std::vector<double> RunThrough(PlugIn& effect, const std::vector<double>& signal, int32_t block) {
  // The fill lies outside Noise's range of -1 to 1, so a sample left unwritten would show up in a
  // comparison.
  std::vector<double> out(signal.size(), -7.0);
  std::vector<double> in(static_cast<size_t>(block)), pin0(static_cast<size_t>(block)),
      pin1(static_cast<size_t>(block));
  // `block` must be above zero, or `at` never advances; callers with a parameterised length clamp
  // it to 1.
  for (size_t at = 0; at < signal.size(); at += static_cast<size_t>(block)) {
    // The last block takes what is left: 100 samples in blocks of 32 run as 32, 32, 32 and 4.
    const auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), signal.size() - at));
    std::copy_n(signal.begin() + static_cast<std::ptrdiff_t>(at), n, in.begin());
    // Only the input pin is told the short length n. `in` still holds samples of the previous
    // block beyond n, and those must not be filtered again.
    PinDescriptor input{in.data(), 2, 1, n, n};
    PinDescriptor ir{pin0.data(), 2, 0, block, block};
    PinDescriptor filtered{pin1.data(), 2, 0, block, block};
    PinDescriptor* inputs[1] = {&input};
    PinDescriptor* outputs[2] = {&ir, &filtered};
    EXPECT_EQ(effect.operations->process(effect.AsEffect(), inputs, outputs, nullptr), 1);
    // Copies n samples, not a whole block, since `out` ends with the signal.
    std::copy_n(pin1.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

// The same signal through the plain reference recursion of the second-order
// sections the audio path runs, on a copy of the effect's freshly reset
// states.
std::vector<double> Reference(const PlugIn& effect, std::vector<double> signal) {
  // Tests call this after the effect has run, so the copy is reset to start from rest as the
  // effect did at its start.
  BiquadStates states = effect.sectionStates;
  states.ResetDelayLines();
  std::vector<double> out(signal.size());
  RunBiquadCascadeReference(states, signal.data(), out.data(), static_cast<int32_t>(signal.size()));
  return out;
}

// The same through the plain fourth-order recursion of the design's own
// sections, which the second-order realisation follows to rounding level.
std::vector<double> FourthOrderReference(const PlugIn& effect, std::vector<double> signal) {
  // Built from the design's cascade and not from sectionStates, so a mistake in turning the one
  // into the other shows as a difference.
  FourthOrderStates states = FourthOrderStatesOf(effect.cascade.sections);
  std::vector<double> out(signal.size());
  RunCascadeReference(states, signal.data(), out.data(), static_cast<int32_t>(signal.size()));
  return out;
}

// The largest difference relative to the largest magnitude of `expected`.
double RelativeDifference(const std::vector<double>& got, const std::vector<double>& expected) {
  // Expected {0.5, -2} against got {0.5, -1.99} gives 0.01 / 2 = 0.005. When `expected` is all
  // zeros the absolute difference is returned, which avoids dividing by zero. Samples past the
  // shorter vector are not compared, so a caller has to check the lengths separately.
  double peak = 0.0, worst = 0.0;
  for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    peak = std::max(peak, std::fabs(expected[i]));
    worst = std::max(worst, std::fabs(got[i] - expected[i]));
  }
  return peak > 0.0 ? worst / peak : worst;
}

// Replaces the design with one fourth-order section. lastSection is an index, so 0 means one
// section. The coefficients go in after AllocateCascade, and PublishSectionStates comes last
// because it hands the audio side what the cascade holds at that moment.
void SetSingleSection(PlugIn& effect, const std::array<double, 5>& b, const std::array<double, 5>& a) {
  effect.cascade.sections.lastSection = 0;
  effect.cascade.sections.designedOrder = 0;
  AllocateCascade(effect.cascade);
  std::copy(b.begin(), b.end(), effect.cascade.sections.b.begin());
  std::copy(a.begin(), a.end(), effect.cascade.sections.a.begin());
  effect.PublishSectionStates();
}

TEST(AudioPath, BypassCopiesTheInputAndZeroesTheImpulsePin) {
  FakeHost host;
  host.block = 64;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  effect->SetProcessingMode(26);
  const auto signal = Noise(64, 1);
  // Both pins start at 5.0, a value neither the noise nor silence contains, so the checks below
  // prove that process wrote them.
  std::vector<double> pin0(64, 5.0), pin1(64, 5.0);
  auto in = signal;
  PinDescriptor input{in.data(), 2, 1, 64, 64}, ir{pin0.data(), 2, 0, 64, 64}, out{pin1.data(), 2, 0, 64, 64};
  PinDescriptor* inputs[1] = {&input};
  PinDescriptor* outputs[2] = {&ir, &out};
  EXPECT_EQ(effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr), 1);
  EXPECT_EQ(pin1, signal);
  EXPECT_EQ(pin0, std::vector<double>(64, 0.0));
  EXPECT_EQ(in, signal);
}

TEST(AudioPath, ImpulsePinCarriesTheImpulseResponseApproximation) {
  FakeHost host;
  host.block = 1024;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  // The input is silent, so whatever appears on pin 0 comes from the stored approximation and not
  // from filtering. The vector comparison also requires irApprox to be exactly one block of 1024
  // long.
  std::vector<double> in(1024, 0.0), pin0(1024), pin1(1024);
  PinDescriptor input{in.data(), 2, 1, 1024, 1024}, ir{pin0.data(), 2, 0, 1024, 1024},
      out{pin1.data(), 2, 0, 1024, 1024};
  PinDescriptor* inputs[1] = {&input};
  PinDescriptor* outputs[2] = {&ir, &out};
  effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr);
  EXPECT_EQ(pin0, effect->irApprox);
}

struct PassThroughCase {
  // Used as both b0 and a0, so the section's true gain is 1 whatever the value.
  double gain;
};

class PassThrough : public ::testing::TestWithParam<PassThroughCase> {};

TEST_P(PassThrough, SectionsNormalisedByA0LeaveTheSignalUnchanged) {
  FakeHost host;
  host.block = 32;
  const auto effect = host.Load();
  const double g = GetParam().gain;
  // With gain 2 the section is 2 / 2 = 1 once divided by a0; leaving out that division would
  // change the level. Both gains divide without rounding, so the output can be compared exactly.
  SetSingleSection(*effect, {g, 0, 0, 0, 0}, {g, 0, 0, 0, 0});
  effect->operations->start(effect->AsEffect());
  const auto signal = Noise(100, 2);
  EXPECT_EQ(RunThrough(*effect, signal, 32), signal);
}

INSTANTIATE_TEST_SUITE_P(A0, PassThrough, ::testing::Values(PassThroughCase{1.0}, PassThroughCase{2.0}));

TEST(AudioPath, AnImpulseSplitAcrossBlocksMatchesOneLongBlock) {
  FakeHost host;
  host.block = 16;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  std::vector<double> signal(64, 0.0);
  // From index 16 on the input is zero, so the rest of the response can come only from state kept
  // between process calls.
  signal[15] = 1.0;  // the last sample of the first block
  EXPECT_EQ(RunThrough(*effect, signal, 16), Reference(*effect, signal));
}

class BlockLengths : public ::testing::TestWithParam<int32_t> {};

TEST_P(BlockLengths, OutputIsTheReferenceRecursionWhateverTheBlocks) {
  FakeHost host;
  host.block = GetParam();
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  // 5000 samples cover the different endings: length 10 divides evenly, 17 leaves a last block of
  // 2, 2027 leaves 946, and 16384 exceeds the signal, so it runs as one short block.
  const auto signal = Noise(5000, 3);
  const auto input = signal;
  const auto output = RunThrough(*effect, signal, std::max(GetParam(), 1));
  // Same sections and same order of arithmetic, so equality is exact. The fourth-order form below
  // rounds differently and gets a tolerance.
  EXPECT_EQ(output, Reference(*effect, signal));
  EXPECT_LT(RelativeDifference(output, FourthOrderReference(*effect, signal)), 1e-12);
  EXPECT_EQ(signal, input);  // the input buffers are never written
  effect->operations->stop(effect->AsEffect());
}

INSTANTIATE_TEST_SUITE_P(Validators, BlockLengths, ::testing::Values(1, 10, 17, 2027, 16384));

TEST(AudioPath, ZeroBlockLengthProcessesNothingAndDoesNotCrash) {
  FakeHost host;
  host.block = 0;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  std::vector<double> in(8, 1.0), pin1(8, 3.0);
  PinDescriptor input{in.data(), 2, 1, 8, 8}, out{pin1.data(), 2, 0, 8, 8};
  PinDescriptor* inputs[1] = {&input};
  // Pin 0 has no descriptor here; process has to accept that and still return 1.
  PinDescriptor* outputs[2] = {nullptr, &out};
  EXPECT_EQ(effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr), 1);
  effect->operations->stop(effect->AsEffect());
}

TEST(AudioPath, BlockLengthChangedBetweenRunsIsTakenAtStart) {
  FakeHost host;
  host.block = 64;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  const auto signal = Noise(300, 4);
  EXPECT_EQ(RunThrough(*effect, signal, 64), Reference(*effect, signal));
  effect->operations->stop(effect->AsEffect());
  host.block = 100;
  // The new host length takes effect only through this start. The second run must again match a
  // reference that begins at rest, so nothing of the first run's tail may survive the restart.
  effect->operations->start(effect->AsEffect());
  EXPECT_EQ(effect->blockLength, 100);
  EXPECT_EQ(RunThrough(*effect, signal, 100), Reference(*effect, signal));
  effect->operations->stop(effect->AsEffect());
}

TEST(AudioPath, ProcessAfterStopTouchesNothing) {
  FakeHost host;
  host.block = 64;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  effect->operations->stop(effect->AsEffect());
  std::vector<double> in(64, 1.0), pin1(64, 3.0);
  PinDescriptor input{in.data(), 2, 1, 64, 64}, out{pin1.data(), 2, 0, 64, 64};
  PinDescriptor* inputs[1] = {&input};
  PinDescriptor* outputs[2] = {nullptr, &out};
  // A stopped effect still answers 1, but pin 1 keeps its old 3.0 and is not even cleared.
  EXPECT_EQ(effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr), 1);
  EXPECT_EQ(pin1, std::vector<double>(64, 3.0));
}

TEST(AudioPath, AShortInputBlockLeavesSilenceAfterItsSamples) {
  // Mode 100 filters and mode 26 bypasses; both have to pad a short input in the same way.
  for (int32_t mode : {100, 26}) {
    FakeHost host;
    host.block = 64;
    const auto effect = host.Load();
    effect->operations->start(effect->AsEffect());
    effect->SetProcessingMode(mode);
    std::vector<double> in(64, 0.5), pin1(64, 3.0);
    // The input offers 10 samples while the output pin has room for 64, so samples 10 to 63 must
    // be written as zeros and not left at 3.0.
    PinDescriptor input{in.data(), 2, 1, 10, 10}, out{pin1.data(), 2, 0, 64, 64};
    PinDescriptor* inputs[1] = {&input};
    PinDescriptor* outputs[2] = {nullptr, &out};
    effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr);
    for (size_t i = 0; i < 10; ++i) EXPECT_NE(pin1[i], 3.0) << mode << " " << i;
    for (size_t i = 10; i < 64; ++i) ASSERT_EQ(pin1[i], 0.0) << mode << " " << i;
  }
}

TEST(AudioPath, StartKeepsTheRateAndRepeatsSafely) {
  FakeHost host;
  host.rate = 96000;
  const auto effect = host.Load();
  effect->operations->stop(effect->AsEffect());  // a Stop without Start is harmless
  effect->operations->start(effect->AsEffect());
  effect->operations->start(effect->AsEffect());  // twice without Stop: no leak (ASan)
  EXPECT_EQ(effect->spec.fs, 96000.0);
  EXPECT_TRUE(effect->IsRunning());
  effect->operations->stop(effect->AsEffect());
  EXPECT_FALSE(effect->IsRunning());
  // Stop gives up the work buffer, and one stop is enough after two starts.
  EXPECT_TRUE(effect->workIn.empty());
}

TEST(AudioPath, SilenceAfterATailIsExactSilence) {
  FakeHost host;
  host.block = 512;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  auto signal = Noise(512, 5);
  // 512 samples of noise followed by zeros up to 192000 samples, or 375 blocks. A recursive
  // filter's tail shrinks by degrees, so the last block is exactly zero only if the tiny
  // remainders are dropped along the way.
  signal.resize(48000 * 4, 0.0);
  const auto out = RunThrough(*effect, signal, 512);
  for (size_t i = out.size() - 512; i < out.size(); ++i) {
    ASSERT_EQ(out[i], 0.0) << i;
    ASSERT_FALSE(std::signbit(out[i]) && out[i] != 0.0);
  }
  for (double v : out) ASSERT_TRUE(std::isfinite(v));
}

TEST(AudioPath, RatesFrom8000To768000GiveFiniteOutput) {
  for (int32_t rate : {8000, 11025, 22050, 44100, 48000, 96000, 192000, 384000, 768000}) {
    FakeHost host;
    host.rate = rate;
    host.block = 256;
    const auto effect = host.Load();
    effect->operations->start(effect->AsEffect());
    const auto out = RunThrough(*effect, Noise(2048, 6), 256);
    for (double v : out) ASSERT_TRUE(std::isfinite(v)) << rate;
    // An effect without sections passes its input through, which would be finite too; a positive
    // order shows that a filter was designed at this rate.
    EXPECT_GT(effect->spec.order, 0) << rate;
  }
}

TEST(AudioPath, WithoutStatesTheSignalPassesUnchanged) {
  FakeHost host;
  host.block = 32;
  const auto effect = host.Load();
  // Releasing the cascade alone does not update sectionStates; publishing afterwards gives the
  // audio side an empty set, and process then copies its input.
  ReleaseCascade(effect->cascade);
  effect->PublishSectionStates();
  effect->operations->start(effect->AsEffect());
  const auto signal = Noise(64, 7);
  EXPECT_EQ(RunThrough(*effect, signal, 32), signal);
}

TEST(AudioPath, StopWritesTheResponseDump) {
  // Stop writes its dump into the current folder: a private one.
  const ScratchFolder dir("virelance-dump-test");
  // Declared after `dir`, so it is destroyed first: the process leaves the folder before the
  // folder is removed. The inner block ends the effect while the scratch folder is still current.
  const InsideFolder inside(dir);
  {
    FakeHost host;
    host.block = 4;  // binCount 3
    const auto effect = host.Load();
    ASSERT_EQ(effect->binCount, 3);
    effect->operations->start(effect->AsEffect());
    effect->operations->stop(effect->AsEffect());
    // Binary mode keeps the "\r\n" endings as written, so the comparison is byte for byte.
    std::ifstream file(dir / "ir_fresp.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string expected;
    // Impulse response values come first, one to a line, then one line per bin. Both are read from
    // the effect after stop, so stop must leave them in place.
    for (double v : effect->irApprox) expected += FormatG(v) + "\r\n";
    for (int i = 0; i < 3; ++i) {
      const auto h = effect->responseBuffers.complexResponse[static_cast<size_t>(i)];
      expected += "Risposta in frequenzaHH" + std::to_string(i) + " " + FormatF(h.real()) + " +i " +
                  FormatF(h.imag()) + " \r\n";
    }
    EXPECT_EQ(bytes.str(), expected);
  }
}

// The states a design hands the audio side are its second-order sections
// with every delay line at rest; a cascade that is not allocated has none.
TEST(SectionStatesOf, AreTheCascadesSecondOrderSectionsAtRest) {
  FakeHost host;
  host.block = 64;
  const auto effect = host.Load();
  effect->spec.responseType = ResponseCode::BandPass;
  effect->spec.family = FamilyCode::Elliptic;
  effect->spec.f1 = 500;
  effect->spec.f2 = 1000;
  effect->spec.f3 = 2000;
  effect->spec.f4 = 4000;
  effect->DesignFilter(ResponseCode::BandPass, FamilyCode::Elliptic);
  const std::vector<Biquad> biquads = RealiseSecondOrderSections(effect->cascade);
  const BiquadStates& states = effect->sectionStates;
  ASSERT_EQ(states.Count(), static_cast<int32_t>(biquads.size()));
  // lastSection + 1 is the number of fourth-order sections; splitting them has to give more
  // second-order ones.
  ASSERT_GT(states.Count(), effect->cascade.sections.lastSection + 1);
  for (int32_t s = 0; s < states.Count(); ++s) {
    const Biquad& q = biquads[static_cast<size_t>(s)];
    // There is no a0 among the taps: the sections are already scaled so that it is 1.
    EXPECT_EQ(states.Taps(s), (std::array<double, BiquadStates::kTaps>{q.b0, q.b1, q.b2, q.a1, q.a2})) << s;
    EXPECT_EQ(states.DelayLine(s), (std::array<double, BiquadStates::kDelay>{})) << s;
  }
  Cascade released = effect->cascade;
  ReleaseCascade(released);
  EXPECT_EQ(SectionStatesOf(released).Count(), 0);
}

}  // namespace
