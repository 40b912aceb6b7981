// The effect spine: entry points, construction defaults, pins, window and
// the host's rate and block-length notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "FakeHost.h"
#include "platform/Platform.h"
#include "ui/ControlIds.h"

namespace {

// Filling the buffer with 'x' first makes the copy's extent visible. "Virelance" has nine
// characters, so indices 9 to 11 must turn into zeros, while index 12 must keep its 'x'.
TEST(GetInfoEffect, CopiesTheNameZeroFilledAndLeavesWordThree) {
  char name[16];
  std::memset(name, 'x', sizeof name);
  int32_t code = 0;
  // The sentinels differ from every expected result: words 0, 1, 3 and 4 must change from -1, and
  // the 42 in word 2 must survive.
  int32_t info[5] = {-1, -1, 42, -1, -1};
  GetInfoEffect(name, &code, info);
  EXPECT_EQ(std::string(name, 9), "Virelance");
  for (int i = 9; i < 12; ++i) EXPECT_EQ(name[i], '\0') << i;
  EXPECT_EQ(name[12], 'x');  // a bounded copy of 12 characters
  EXPECT_EQ(code, 95);
  EXPECT_EQ(info[0], 1);
  EXPECT_EQ(info[1], 2);
  EXPECT_EQ(info[2], 42);
  EXPECT_EQ(info[3], 7);
  EXPECT_EQ(info[4], 1);
  // No assertion follows, because the test passes if the call returns without touching the null
  // pointer.
  GetInfoEffect(name, &code, nullptr);  // no info record: nothing else happens
}

TEST(LoadEffect, NewInstanceHasTheDefaults) {
  FakeHost host;
  const auto effect = host.Load();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->hostValue1, 5);
  EXPECT_EQ(effect->hostValue2, 6);
  EXPECT_EQ(effect->two, 2);
  EXPECT_EQ(effect->spec.fs, 48000.0);
  EXPECT_EQ(effect->binCount, 513);
  // The approximated impulse response holds 2 * (bins - 1) samples, so 513 bins give 1024.
  EXPECT_EQ(effect->irApprox.size(), 1024u);
  // Butterworth LowPass, 1000 and 2000 Hz, 1 dB, 80 dB, order setting 2.
  const FilterSpec defaults{.fs = 48000.0,
                            .family = 12,
                            .responseType = 4,
                            .f1 = 1000.0,
                            .f3 = 0.0,
                            .f2 = 2000.0,
                            .f4 = 0.0,
                            .apass = 1.0,
                            .astop = 80.0,
                            .order = 15,
                            .orderSetting = 2};
  // Comparing the whole struct also covers the fields not checked one by one, among them the order
  // of 15 that the first design leaves beside the order setting of 2.
  EXPECT_EQ(effect->spec, defaults);
  EXPECT_EQ(effect->ProcessingMode(), 100);
  EXPECT_FALSE(effect->IsRunning());
  EXPECT_FALSE(effect->gang12);
  EXPECT_FALSE(effect->gang34);
  // The first design ran: the default is a Butterworth low-pass of order 15.
  EXPECT_EQ(effect->spec.order, 15);
  // lastSection is an index, not a count: 15 / 2 truncates to 7, so the cascade has eight
  // sections, 0 to 7.
  EXPECT_EQ(effect->cascade.sections.lastSection, 7);
}

TEST(LoadEffect, ConstructionSendsTheHostCodesInOrder) {
  FakeHost host;
  const auto effect = host.Load();
  // An assertion rather than an expectation, since the two lines below index the call log and
  // would read past its end if it were shorter. Codes 2 and 3 are pinned to the first two
  // positions; 131 and 132 must occur once each, wherever they fall.
  ASSERT_GE(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], std::make_pair(2, 1));
  EXPECT_EQ(host.calls[1], std::make_pair(3, 2));
  EXPECT_EQ(host.Count(131, 0), 1);
  EXPECT_EQ(host.Count(132, 0), 1);
}

TEST(LoadEffect, WindowHandleIsTheHiddenPropertyDialog) {
  FakeHost host;
  const auto effect = host.Load();
  const HWND dialog = reinterpret_cast<HWND>(effect->operations->getWindowHandle(effect->AsEffect()));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindow(dialog));
  // IsWindow and IsWindowVisible together tell a dialog that exists but is hidden from one that
  // was never created.
  EXPECT_FALSE(IsWindowVisible(dialog));
  char text[64] = {};
  GetWindowText(GetDlgItem(dialog, IDC_F1), text, sizeof text);
  // The edit control already shows the default f1 with one decimal, so the fields are filled
  // before the dialog is ever visible.
  EXPECT_STREQ(text, "1000.0");
}

struct BinCase {
  int32_t length;
  int32_t bins;
};

class BlockLengthChanged : public ::testing::TestWithParam<BinCase> {};

TEST_P(BlockLengthChanged, GivesThePowerOfTwoBinCount) {
  FakeHost host;
  const auto effect = host.Load();
  // Construction has already reported one design through code 131, so the test measures the
  // increase and not an absolute count.
  const int designsBefore = host.Count(131, 0);
  effect->operations->blockLengthChanged(effect->AsEffect(), GetParam().length, 0);
  EXPECT_EQ(effect->binCount, GetParam().bins);
  // With one bin the formula gives 2 * 1 - 2 = 0 and the impulse response is empty. The max keeps
  // a negative count from becoming a huge size_t.
  EXPECT_EQ(effect->irApprox.size(), static_cast<size_t>(std::max(2 * GetParam().bins - 2, 0)));
  EXPECT_EQ(effect->responseBuffers.binCount, GetParam().bins);
  EXPECT_EQ(host.Count(131, 0), designsBefore + 1);
}

// A length is rounded up to a power of two and halved, plus one: 1000 becomes 1024 and gives 513,
// 500 becomes 512 and gives 257. Length 1, zero and negative lengths all give a single bin.
INSTANTIATE_TEST_SUITE_P(Lengths, BlockLengthChanged,
                         ::testing::Values(BinCase{1000, 513}, BinCase{1024, 513}, BinCase{512, 257},
                                           BinCase{500, 257}, BinCase{2, 2}, BinCase{1, 1}, BinCase{0, 1},
                                           BinCase{-5, 1}));

TEST(BlockLengthChangedHuge, KeepsTheCurrentBinsAndDesignsNothing) {
  FakeHost host;
  const auto effect = host.Load();
  const int designsBefore = host.Count(131, 0);
  // Both lengths would round up to 2^31, which int32_t cannot hold. The earlier size must stay in
  // force, and the unchanged count after the loop shows that neither call started a design.
  for (int32_t length : {INT32_MAX, (1 << 30) + 1}) {
    effect->operations->blockLengthChanged(effect->AsEffect(), length, 0);
    EXPECT_EQ(effect->binCount, 513);
    EXPECT_EQ(effect->irApprox.size(), 1024u);
  }
  EXPECT_EQ(host.Count(131, 0), designsBefore);
}

// Long host blocks are supported up to what memory holds: 2^21 samples at
// construction and 2^24 on a change give their power-of-two bins. The
// host's rate of 3000 Hz puts the default f2 above half the rate, so the
// designs do not validate and the test sizes the bins without evaluating
// millions of them.
TEST(LongBlocks, GiveTheirBinsAtConstructionAndOnAChange) {
  FakeHost host;
  // Half of 3000 Hz is 1500 Hz, below the default f2 of 2000 Hz. Rate and block length must be set
  // before Load, because construction reads them.
  host.rate = 3000;
  host.block = 1 << 21;
  const auto effect = host.Load();
  EXPECT_EQ(effect->binCount, (1 << 20) + 1);
  EXPECT_EQ(effect->irApprox.size(), size_t{1} << 21);
  EXPECT_EQ(effect->responseBuffers.binCount, (1 << 20) + 1);
  host.block = 1 << 24;
  effect->operations->blockLengthChanged(effect->AsEffect(), 1 << 24, 0);
  EXPECT_EQ(effect->binCount, (1 << 23) + 1);
  EXPECT_EQ(effect->irApprox.size(), size_t{1} << 24);
  EXPECT_EQ(effect->responseBuffers.binCount, (1 << 23) + 1);
  char status[64] = {};
  GetWindowText(GetDlgItem(effect->propDialog.GetSafeHwnd(), IDC_STATUS), status, sizeof status);
  // The status text confirms that validation refused the design, while the buffers were still
  // resized to the new bin count.
  EXPECT_STREQ(status, "Invalid Parameters !!");
}

// The length is 64-bit so that a case can ask for more than int32_t holds, such as 2^40.
struct SupportCase {
  int64_t length;
  int32_t availableFor;  // the bins whose bytes are available (0: none)
  int32_t bins;
};

class SupportedBins : public ::testing::TestWithParam<SupportCase> {};

// A refused length gets the nearest supported bin count below it, never 1.
TEST_P(SupportedBins, AreTheNearestThatFit) {
  // BinBuffersBytes turns the bin count of the case into a byte budget, so the table needs no
  // knowledge of how large the buffers of one bin are.
  const SupportCase c = GetParam();
  EXPECT_EQ(SupportedBinCount(c.length, BinBuffersBytes(c.availableFor)), c.bins);
}

// When the budget is too small the power of two is halved until it fits: room for 2^23 bins cannot
// hold 2^23 + 1, so the answer drops to 2^22 + 1. Unlimited room still stops at 2^29 + 1. With no
// room at all, length 1000 gets 2 bins; only lengths of 1 or less get 1.
INSTANTIATE_TEST_SUITE_P(Cases, SupportedBins,
                         ::testing::Values(SupportCase{1 << 24, (1 << 23) + 1, (1 << 23) + 1},  // fits
                                           SupportCase{1 << 24, (1 << 23), (1 << 22) + 1},  // one byte short
                                           SupportCase{1 << 24, (1 << 20) + 1, (1 << 20) + 1},
                                           SupportCase{INT32_MAX, INT32_MAX, (1 << 29) + 1},
                                           SupportCase{int64_t{1} << 40, (1 << 29) + 1, (1 << 29) + 1},
                                           SupportCase{INT32_MAX, 513, 513}, SupportCase{1000, 0, 2},
                                           SupportCase{1, 0, 1}, SupportCase{-3, 0, 1}));

TEST(SampleRateChanged, FollowsTheHostOnlyWhileTheHostRateBoxIsChecked) {
  FakeHost host;
  const auto effect = host.Load();
  const HWND dialog = effect->propDialog.GetSafeHwnd();
  // The first half of the test depends on the box starting checked, so a different default stops
  // the test here.
  ASSERT_EQ(SendMessage(GetDlgItem(dialog, IDC_HOSTRATE), BM_GETCHECK, 0, 0), BST_CHECKED);
  int designs = host.Count(131, 0);
  effect->operations->sampleRateChanged(effect->AsEffect(), 44100, 0);
  EXPECT_EQ(effect->spec.fs, 44100.0);
  EXPECT_EQ(effect->propDialog.plot->Nyquist(), 22050.0);
  EXPECT_EQ(host.Count(131, 0), ++designs);

  // BM_SETCHECK changes the state without sending the parent a BN_CLICKED, so no click handler
  // takes part in what follows.
  SendMessage(GetDlgItem(dialog, IDC_HOSTRATE), BM_SETCHECK, BST_UNCHECKED, 0);
  effect->operations->sampleRateChanged(effect->AsEffect(), 96000, 0);
  EXPECT_EQ(effect->spec.fs, 44100.0);
  EXPECT_EQ(effect->propDialog.plot->Nyquist(), 22050.0);
  EXPECT_EQ(host.Count(131, 0), ++designs);  // redesigns anyway
}

TEST(Pins, NamesAndFormats) {
  FakeHost host;
  // Set before Load, since the pin counts checked below come from the block length the host
  // reports.
  host.block = 256;
  const auto effect = host.Load();
  ZelEffect* e = effect->AsEffect();
  const ZelOperations& ops = *e->operations;
  char name[32];
  std::memset(name, 0, sizeof name);
  EXPECT_EQ(ops.getPinName(e, 0, 0, name), 1);
  EXPECT_STREQ(name, "In[0]");
  EXPECT_EQ(ops.getPinName(e, 0, 1, name), 1);
  EXPECT_STREQ(name, "IR approx");
  EXPECT_EQ(ops.getPinName(e, 1, 1, name), 1);
  EXPECT_STREQ(name, "Out[1]");
  std::strcpy(name, "unchanged");
  // The return value is 1 even for an output index that has no name, so a caller can't tell from
  // it whether the buffer was written.
  EXPECT_EQ(ops.getPinName(e, 2, 1, name), 1);
  EXPECT_STREQ(name, "unchanged");

  PinDescriptor pin{nullptr, -1, 9, -1, -1};
  EXPECT_EQ(ops.getPinFormat(e, 3, 0, &pin), 0);
  EXPECT_EQ(pin.format, 2);
  // The direction in the descriptor is the reverse of the argument: asking with 0 yields 1, and
  // asking with 1 yields 0.
  EXPECT_EQ(pin.direction, 1);
  EXPECT_EQ(pin.count, 256);
  EXPECT_EQ(pin.capacity, 256);
  for (int32_t index : {0, 1}) {
    PinDescriptor out{nullptr, -1, 9, -1, -1};
    EXPECT_EQ(ops.getPinFormat(e, index, 1, &out), 1);
    EXPECT_EQ(out.direction, 0);
    EXPECT_EQ(out.count, 256);
  }
  PinDescriptor untouched{nullptr, -1, 9, -1, -1};
  // Success is 0 for an input and 1 for an output; only -1 means there is no such pin, and the
  // descriptor then keeps its sentinels.
  EXPECT_EQ(ops.getPinFormat(e, 2, 1, &untouched), -1);
  EXPECT_EQ(untouched.format, -1);
  EXPECT_EQ(untouched.count, -1);
}

TEST(BaseOperations, ForwardToTheHostOrReturnTheirConstants) {
  FakeHost host;
  const auto effect = host.Load();
  ZelEffect* e = effect->AsEffect();
  const ZelOperations& ops = *e->operations;
  // Construction has filled the log, so it is emptied to make the four calls below the only
  // entries.
  host.calls.clear();
  ops.sendForward7(e);
  ops.sendForward8(e);
  int value = 0;
  ops.sendNotify2(e, 4, &value);
  ops.sendNotify3(e, 5, &value);
  ASSERT_EQ(host.calls.size(), 4u);
  EXPECT_EQ(host.calls[0], std::make_pair(129, 0));
  EXPECT_EQ(host.calls[1], std::make_pair(130, 0));
  EXPECT_EQ(host.calls[2], std::make_pair(2, 4));
  EXPECT_EQ(host.calls[3], std::make_pair(3, 5));
  EXPECT_EQ(ops.constant12(e, 0, 0), 0);
  EXPECT_EQ(ops.constant15(e, 0), 0);
  EXPECT_EQ(ops.constant16(e, 0, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(ops.constant17(e, 0, 0), 1);
  EXPECT_EQ(ops.constant23(e, 0, 0, 0), 0);
  EXPECT_EQ(ops.constant24(e, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(ops.constant25(e, 0, 0, 0, 0), 0);
}

TEST(Destruction, LeavesNoWindowsBehind) {
  FakeHost host;
  // The handle is declared outside the inner scope so that it can still be queried after the
  // effect is destroyed at the closing brace.
  HWND dialog = nullptr;
  {
    const auto effect = host.Load();
    dialog = effect->propDialog.GetSafeHwnd();
    // Without this check a null handle would let the final expectation pass for the wrong reason.
    ASSERT_TRUE(IsWindow(dialog));
  }
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
