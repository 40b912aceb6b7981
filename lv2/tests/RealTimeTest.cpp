// The checks a plugin validator runs, in a lilv host of our own: block
// lengths and rates, nothing allocated or locked inside run(), silence that
// ends in exact zeros, clean output for any input and any control value, an
// input buffer left alone, and control changes without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>

#include "LilvHost.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Finite and never subnormal.
::testing::AssertionResult Clean(const std::vector<float>& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    const float v = out[i];
    if (!std::isfinite(v) || (v != 0.0f && std::fabs(v) < std::numeric_limits<float>::min()))
      return ::testing::AssertionFailure() << "sample " << i << " is " << v;
  }
  return ::testing::AssertionSuccess();
}

float Peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (size_t i = from; i < std::min(to, x.size()); ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

TEST(RealTime, BlockLengthsDoNotChangeTheOutput) {
  const std::vector<float> input = Noise(48000, 0.5f, 1);
  const std::vector<float> untouched = input;
  PluginHost reference;
  ASSERT_TRUE(reference.Ok());
  const std::vector<float> expected = reference.Process(input, {4096});
  const std::vector<std::vector<uint32_t>> patterns = {{1},    {10},    {17},
                                                       {2027}, {16384}, {1, 10, 17, 2027, 16384, 64, 3}};
  for (const auto& blocks : patterns) {
    PluginHost host;
    EXPECT_TRUE(SameBits(host.Process(input, blocks), expected)) << "first block length " << blocks[0];
  }
  // Without the options the module works in internal blocks of 1024.
  PluginHost noOptions({48000.0, 0, WorkerMode::Synchronous});
  EXPECT_TRUE(SameBits(noOptions.Process(input, {2027, 1}), expected));
  EXPECT_TRUE(SameBits(input, untouched)) << "the input buffer was written";
}

TEST(RealTime, EveryRateFromEightTo768kHzFilters) {
  for (const double rate :
       {8000.0, 11025.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0, 768000.0}) {
    PluginHost host({rate, 512, WorkerMode::Synchronous});
    ASSERT_TRUE(host.Ok()) << rate;
    const std::vector<float> input = Noise(static_cast<size_t>(rate / 10), 0.5f, 2);
    const std::vector<float> out = host.Process(input, {512});
    EXPECT_TRUE(Clean(out)) << rate;
    EXPECT_GT(Peak(out), 0.0f) << rate;
    EXPECT_LT(Peak(out), Peak(input)) << rate;  // a low-pass at 1 kHz takes most of white noise away
    EXPECT_EQ(host.Get("status"), 0.0f) << rate;
    EXPECT_GT(host.Get("order"), 0.0f) << rate;
  }
}

TEST(RealTime, OrderAndStatusOfTheDefaultDesign) {
  PluginHost host;
  std::vector<float> out(64);
  const std::vector<float> in(64, 0.0f);
  host.Run(in.data(), out.data(), 64);
  EXPECT_EQ(host.Get("order"), 15.0f);  // Butterworth 1000/2000 Hz, 1/80 dB at 48 kHz
  EXPECT_EQ(host.Get("status"), 0.0f);
}

// A stream with every kind of event: redesigns with their crossfades, bypass
// both ways, refused and hostile values, changing block lengths.
void RunEventfulStream(PluginHost& host) {
  const std::vector<float> input = Noise(4096, 0.5f, 3);
  std::vector<float> out(input.size());
  const std::vector<uint32_t> blocks = {256, 1, 17, 4096, 100};
  const std::vector<std::pair<const char*, float>> events = {
      {"f1", 1500.0f},  {"family", 3.0f}, {"enabled", 0.0f}, {"enabled", 1.0f}, {"astop", kNaN},
      {"astop", 60.0f}, {"type", 2.0f},   {"f3", 4000.0f},   {"f4", 5000.0f},   {"family", 9.0f},
      {"family", 1.0f}, {"f2", kInf},     {"f2", 2500.0f},
  };
  for (const auto& [symbol, value] : events) {
    host.Set(symbol, value);
    for (int pass = 0; pass < 6; ++pass)
      for (const uint32_t n : blocks) host.Run(input.data(), out.data(), n);
    host.DrainWorker();
  }
}

TEST(RealTime, TheCounterSeesAllocationsAndLocks) {
  if (!AllocationCounter::Supported()) GTEST_SKIP() << "the sanitizer owns the allocator";
  std::mutex mutex;
  AllocationCounter::Begin();
  auto* volatile p = new std::vector<double>(100);
  mutex.lock();
  const RealTimeCounts counts = AllocationCounter::End();
  mutex.unlock();
  delete p;
  EXPECT_EQ(counts.allocations, 2);
  EXPECT_EQ(counts.locks, 1);
}

TEST(RealTime, RunAllocatesNothingAndTakesNoLock) {
  if (!AllocationCounter::Supported()) GTEST_SKIP() << "the sanitizer owns the allocator";
  for (const WorkerMode mode : {WorkerMode::Synchronous, WorkerMode::Threaded, WorkerMode::None}) {
    PluginHost host({48000.0, 4096, mode});
    ASSERT_TRUE(host.Ok());
    RunEventfulStream(host);
    EXPECT_EQ(host.totals.allocations, 0) << static_cast<int>(mode);
    EXPECT_EQ(host.totals.locks, 0) << static_cast<int>(mode);
    // With a UI open: every block also goes to the notify port.
    host.TellUi(true);
    RunEventfulStream(host);
    EXPECT_EQ(host.totals.allocations, 0) << "UI open " << static_cast<int>(mode);
    EXPECT_EQ(host.totals.locks, 0) << "UI open " << static_cast<int>(mode);
    EXPECT_GT(host.Notify().atom.size, sizeof(LV2_Atom_Sequence_Body));
    // A host without a worker has its designs answered in their own time.
    if (mode != WorkerMode::None) {
      EXPECT_NE(host.Get("order"), 15.0f) << "the designs were switched in";
    }
  }
}

struct DecayCase {
  const char* name;
  std::vector<std::pair<const char*, float>> controls;
};

TEST(RealTime, SilenceAfterNoiseEndsInExactZeros) {
  const DecayCase cases[] = {
      {"defaults", {}},
      {"narrow elliptic band-pass",
       {{"family", 3}, {"type", 2}, {"f1", 950}, {"f2", 1000}, {"f3", 1100}, {"f4", 1150}}},
      {"chebyshev I high-pass", {{"family", 1}, {"type", 1}, {"f1", 40}, {"f2", 60}}},
  };
  for (const auto& c : cases) {
    PluginHost host;
    for (const auto& [symbol, value] : c.controls) host.Set(symbol, value);
    host.Deactivate();
    host.Activate();  // designs the controls before the first sample
    std::vector<float> input = Noise(48000, 0.9f, 4);
    input.resize(input.size() + 20 * 48000, 0.0f);
    const std::vector<float> out = host.Process(input, {1024});
    EXPECT_EQ(host.Get("status"), 0.0f) << c.name;
    EXPECT_TRUE(Clean(out)) << c.name;
    // The slowest of these (poles closest to the unit circle, near 40 Hz)
    // takes about 12 s to fall below the smallest float.
    const size_t lastFiveSeconds = out.size() - 5 * 48000;
    EXPECT_EQ(std::count(out.begin() + static_cast<long>(lastFiveSeconds), out.end(), 0.0f),
              static_cast<long>(out.size() - lastFiveSeconds))
        << c.name;
  }
}

TEST(RealTime, TinyInputsGiveCleanOutput) {
  const float tiny[] = {1e-30f, 1e-38f, std::numeric_limits<float>::min(), 1e-40f,
                        std::numeric_limits<float>::denorm_min()};
  for (const float level : tiny) {
    PluginHost host;
    const std::vector<float> out = host.Process(Noise(24000, level, 5), {333});
    EXPECT_TRUE(Clean(out)) << level;
  }
}

TEST(RealTime, RefusedControlValuesKeepTheLastGoodFilterRunning) {
  // Each value below is answered by the module's validation (or names no
  // family or type); the running filter is not touched, so the output is
  // the bits of an instance that never saw them.
  const std::vector<std::pair<const char*, float>> hostile = {
      {"f1", kNaN},     {"f2", -kInf},   {"f1", 1e30f},    {"apass", 0.0f},  {"apass", -1.0f},
      {"astop", 0.5f},  {"astop", kInf}, {"f1", 2000.0f},  {"f2", 30000.0f}, {"family", kNaN},
      {"family", 7.0f}, {"type", -3.0f}, {"astop", -kInf}, {"apass", kNaN},
  };
  const std::vector<float> input = Noise(4800 * (hostile.size() + 1), 0.5f, 6);
  PluginHost reference;
  const std::vector<float> expected = reference.Process(input, {480});

  PluginHost host;
  std::vector<float> out(input.size());
  size_t position = 0;
  const float defaults[] = {host.Get("f1"),    host.Get("f2"),     host.Get("apass"),
                            host.Get("astop"), host.Get("family"), host.Get("type")};
  for (const auto& [symbol, value] : hostile) {
    host.Set(symbol, value);
    for (int b = 0; b < 10; ++b, position += 480)
      host.Run(input.data() + position, out.data() + position, 480);
    EXPECT_NE(host.Get("status"), 0.0f) << symbol << " = " << value;
    EXPECT_EQ(host.Get("order"), 15.0f) << symbol << " = " << value;
    // Back to the defaults, which equal what runs, so nothing is switched.
    host.Set("f1", defaults[0]);
    host.Set("f2", defaults[1]);
    host.Set("apass", defaults[2]);
    host.Set("astop", defaults[3]);
    host.Set("family", defaults[4]);
    host.Set("type", defaults[5]);
  }
  for (; position < input.size(); position += 480)
    host.Run(input.data() + position, out.data() + position, 480);
  EXPECT_TRUE(Clean(out));
  EXPECT_TRUE(SameBits(out, expected));
}

// A 250 Hz tone through the default low-pass while its edges, its family and
// bypass change: every transition is a crossfade, so the output does not
// rise above the tone and never jumps.
TEST(RealTime, ControlChangesMidStreamDoNotClick) {
  constexpr double kRate = 48000.0;
  constexpr float kAmplitude = 0.5f;
  const std::vector<float> input = Sine(static_cast<size_t>(kRate * 3), 250.0, kRate, kAmplitude);
  const float steadyStep = static_cast<float>(kAmplitude * 2.0 * std::numbers::pi * 250.0 / kRate);
  for (const WorkerMode mode : {WorkerMode::Synchronous, WorkerMode::Threaded}) {
    PluginHost host({kRate, 4096, mode});
    std::vector<float> out(input.size());
    const std::vector<std::pair<const char*, float>> changes = {{"f1", 1500.0f},   {"f2", 3000.0f},
                                                                {"family", 1.0f},  {"enabled", 0.0f},
                                                                {"enabled", 1.0f}, {"family", 3.0f}};
    size_t position = 0;
    const size_t stretch = input.size() / (changes.size() + 1);
    for (size_t k = 0; k <= changes.size(); ++k) {
      if (k > 0) host.Set(changes[k - 1].first, changes[k - 1].second);
      const size_t end = k == changes.size() ? input.size() : position + stretch;
      for (; position < end; position += std::min<size_t>(512, end - position))
        host.Run(input.data() + position, out.data() + position,
                 static_cast<uint32_t>(std::min<size_t>(512, end - position)));
    }
    EXPECT_TRUE(Clean(out));
    // After the first design has settled (its own start from rest). A new
    // filter starts from rest too; what is left of its start when the fade
    // ends stays far below a decibel (about 0.001 dB here).
    const size_t settled = 4800;
    EXPECT_LE(Peak(out, settled), kAmplitude * 1.01f) << static_cast<int>(mode);
    float largestStep = 0.0f;
    for (size_t i = settled; i < out.size(); ++i)
      largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    EXPECT_LE(largestStep, 1.5f * steadyStep) << static_cast<int>(mode);
    EXPECT_EQ(host.Get("status"), 0.0f);
  }
}

TEST(RealTime, HostWithoutWorkerStillSwitchesDesigns) {
  PluginHost host({48000.0, 1024, WorkerMode::None});
  host.Set("family", 3.0f);  // elliptic: a lower order than Butterworth's 15
  const std::vector<float> in(256, 0.0f);
  std::vector<float> out(256);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (host.Get("order") == 15.0f && std::chrono::steady_clock::now() < deadline) {
    host.Run(in.data(), out.data(), 256);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_LT(host.Get("order"), 15.0f);
  EXPECT_GT(host.Get("order"), 0.0f);
  EXPECT_EQ(host.Get("status"), 0.0f);
}

}  // namespace
