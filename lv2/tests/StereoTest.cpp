// The stereo plugin: each channel is the mono plugin on that channel's
// input, through redesigns, bypass and refused values, because both
// channels' instances design from the same settings stream and share one
// switch and one bypass fade.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "LilvHost.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Events = std::vector<std::pair<const char*, float>>;

// Control changes, each followed by some blocks of varying length.
const Events kEvents = {
    {"f1", 1500.0f}, {"family", 3.0f}, {"enabled", 0.0f}, {"enabled", 1.0f},
    {"astop", kNaN}, {"astop", 60.0f}, {"type", 2.0f},    {"f3", 4000.0f},
    {"f4", 5000.0f}, {"family", 9.0f}, {"family", 1.0f},  {"type", 3.0f},
};
const std::vector<uint32_t> kBlocks = {256, 1, 17, 1000, 100};

size_t EventfulLength() {
  size_t frames = 0;
  for (const uint32_t n : kBlocks) frames += n;
  return frames * 4 * (kEvents.size() + 1);
}

// Runs the channels' inputs through `host` (one buffer per audio port) with
// the events, and returns the outputs.
std::vector<std::vector<float>> RunEvents(PluginHost& host, const std::vector<std::vector<float>>& inputs) {
  std::vector<std::vector<float>> outputs(inputs.size(), std::vector<float>(inputs[0].size()));
  std::vector<const float*> ins(inputs.size());
  std::vector<float*> outs(inputs.size());
  size_t position = 0;
  for (size_t k = 0; k <= kEvents.size(); ++k) {
    if (k > 0) host.Set(kEvents[k - 1].first, kEvents[k - 1].second);
    for (int pass = 0; pass < 4; ++pass) {
      for (const uint32_t n : kBlocks) {
        for (size_t c = 0; c < inputs.size(); ++c) {
          ins[c] = inputs[c].data() + position;
          outs[c] = outputs[c].data() + position;
        }
        host.Run(ins, outs, n);
        position += n;
      }
    }
    host.DrainWorker();
  }
  return outputs;
}

const PluginHostOptions kStereo{48000.0, 1024, WorkerMode::Synchronous, VIRELANCE_LV2_STEREO_URI};

TEST(Stereo, EachChannelGivesTheBitsOfTheMonoPlugin) {
  const std::vector<std::vector<float>> inputs = {Noise(EventfulLength(), 0.5f, 21),
                                                  Noise(EventfulLength(), 0.5f, 22)};
  PluginHost stereo(kStereo);
  ASSERT_TRUE(stereo.Ok());
  const auto outputs = RunEvents(stereo, inputs);
  for (size_t c = 0; c < 2; ++c) {
    PluginHost mono({48000.0, 1024, WorkerMode::Synchronous});
    ASSERT_TRUE(mono.Ok());
    const auto expected = RunEvents(mono, {inputs[c]});
    EXPECT_TRUE(SameBits(outputs[c], expected[0])) << "channel " << c;
    EXPECT_EQ(stereo.Get("order"), mono.Get("order"));
    EXPECT_EQ(stereo.Get("status"), mono.Get("status"));
  }
  EXPECT_FALSE(SameBits(outputs[0], outputs[1]));
  EXPECT_EQ(stereo.Get("status"), 0.0f);
}

// Wherever a host's worker answers, both channels switch and fade together:
// the same input on both gives the same bits on both.
TEST(Stereo, ChannelsSwitchTogetherWithAnyWorker) {
  const std::vector<float> input = Noise(EventfulLength(), 0.5f, 23);
  for (const WorkerMode mode : {WorkerMode::Threaded, WorkerMode::None}) {
    PluginHostOptions options = kStereo;
    options.worker = mode;
    PluginHost stereo(options);
    ASSERT_TRUE(stereo.Ok());
    const auto outputs = RunEvents(stereo, {input, input});
    EXPECT_TRUE(SameBits(outputs[0], outputs[1])) << static_cast<int>(mode);
  }
}

TEST(Stereo, RunAllocatesNothingAndTakesNoLock) {
  if (!AllocationCounter::Supported()) GTEST_SKIP() << "the sanitizer owns the allocator";
  const std::vector<float> input = Noise(EventfulLength(), 0.5f, 24);
  for (const WorkerMode mode : {WorkerMode::Synchronous, WorkerMode::Threaded, WorkerMode::None}) {
    PluginHostOptions options = kStereo;
    options.worker = mode;
    PluginHost stereo(options);
    ASSERT_TRUE(stereo.Ok());
    RunEvents(stereo, {input, input});
    EXPECT_EQ(stereo.totals.allocations, 0) << static_cast<int>(mode);
    EXPECT_EQ(stereo.totals.locks, 0) << static_cast<int>(mode);
  }
}

}  // namespace
