// The triple buffer between the window thread and the audio side, and what
// the audio side sees of the effect's redesigns.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "FakeHost.h"
#include "core/Publication.h"

namespace {

TEST(Publication, TheAudioSideSeesOnlyWholePublicationsAndTheNewestOne) {
  Publication<std::vector<int>> slot;
  EXPECT_TRUE(slot.Acquire().empty());  // nothing published yet
  slot.Spare() = {1, 1};
  slot.Publish();
  slot.Spare() = {2, 2, 2};  // filled, not yet published
  EXPECT_EQ(slot.Acquire(), (std::vector<int>{1, 1}));
  EXPECT_EQ(slot.Acquire(), (std::vector<int>{1, 1}));  // kept until the next publication
  slot.Publish();
  slot.Spare() = {3};
  slot.Publish();  // two publications between pick-ups: the older is skipped
  EXPECT_EQ(slot.Acquire(), (std::vector<int>{3}));
}

TEST(Publication, TheSpareIsNeverTheCopyInTheAudioSidesHands) {
  Publication<int> slot;
  for (int round = 0; round < 12; ++round) {
    int& current = slot.Acquire();
    // Publishing without a pick-up in between, any number of times, never
    // hands the window thread the audio side's copy.
    for (int i = 0; i <= round % 3; ++i) {
      ASSERT_NE(&slot.Spare(), &current) << round;
      slot.Spare() = round;
      slot.Publish();
    }
    ASSERT_NE(&slot.Spare(), &current) << round;
    if (round % 2 == 0) {
      EXPECT_EQ(slot.Acquire(), round);
    }
  }
}

// A block-length change while running: the audio side keeps its own copy
// until the new one is complete, and then pin 0 carries it.
TEST(Publication, ABlockLengthChangeReachesPinZeroWhole) {
  FakeHost host;
  host.block = 512;
  const auto effect = host.Load();
  effect->operations->start(effect->AsEffect());
  std::vector<double> in(5000, 0.0), pin0(5000, 7.0), pin1(5000);
  auto block = [&](int32_t n) {
    PinDescriptor input{in.data(), 2, 1, n, n}, ir{pin0.data(), 2, 0, n, n}, out{pin1.data(), 2, 0, n, n};
    PinDescriptor* inputs[1] = {&input};
    PinDescriptor* outputs[2] = {&ir, &out};
    effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr);
  };
  block(512);
  const std::vector<double> before(pin0.begin(), pin0.begin() + 512);
  EXPECT_EQ(before, effect->irApprox);

  // An invalid specification designs nothing after the new bins are made:
  // pin 0 then carries the new, zeroed irApprox of 4096 values.
  effect->spec.apass = 0.0;
  effect->operations->blockLengthChanged(effect->AsEffect(), 3000, 0);
  ASSERT_EQ(effect->irApprox.size(), 4096u);
  block(5000);
  EXPECT_EQ(std::vector<double>(pin0.begin(), pin0.begin() + 5000), std::vector<double>(5000, 0.0));

  effect->spec.apass = 1.0;
  effect->operations->blockLengthChanged(effect->AsEffect(), 3000, 0);
  block(5000);
  EXPECT_EQ(std::vector<double>(pin0.begin(), pin0.begin() + 4096), effect->irApprox);
  EXPECT_EQ(std::vector<double>(pin0.begin() + 4096, pin0.end()), std::vector<double>(904, 0.0));
  effect->operations->stop(effect->AsEffect());
}

}  // namespace
