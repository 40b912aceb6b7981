// Controls that move while the plugin runs, driven the ways real hosts
// drive it: a worker that runs work() inside schedule_work() (a host
// exporting), one that runs it right after run(), one on a thread of its
// own, none at all; block lengths at random, 0 and 1 among them; the
// freewheel port on and off. Automation is followed whatever the worker,
// renders that are not bound to real time repeat bit for bit, and a change
// never lets through what both the old and the new filter remove.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>
#include <thread>

#include "LilvHost.h"

namespace {

constexpr double kRate = 48000.0;

using Controls = std::vector<std::pair<const char*, float>>;
// The controls to set before the block that starts at `frame`.
using Automation = std::function<Controls(size_t frame)>;

const char* ModeName(WorkerMode mode) {
  switch (mode) {
    case WorkerMode::None:
      return "no worker";
    case WorkerMode::Synchronous:
      return "work() after run()";
    case WorkerMode::Threaded:
      return "threaded worker";
    case WorkerMode::Inline:
      return "work() inside schedule_work()";
  }
  return "?";
}

struct Render {
  WorkerMode mode = WorkerMode::Inline;
  bool freewheel = false;
  Controls setup;
  Automation automation;
  // Block lengths, cycled; the host's maximum block is their largest.
  std::vector<uint32_t> blocks = {256};
  // A host bound to real time gives its worker time: a pause after each
  // block (threaded worker, no worker).
  bool pause = false;
};

Render Static(const Controls& setup) {
  Render r;
  r.setup = setup;
  return r;
}

Render Swept(WorkerMode mode, bool freewheel, const Controls& setup, Automation automation) {
  Render r;
  r.mode = mode;
  r.freewheel = freewheel;
  r.setup = setup;
  r.automation = std::move(automation);
  return r;
}

std::vector<float> RenderWith(const Render& r, const std::vector<float>& input) {
  const uint32_t largest = std::max<uint32_t>(1, *std::max_element(r.blocks.begin(), r.blocks.end()));
  PluginHost host({kRate, static_cast<int32_t>(largest), r.mode});
  if (!host.Ok()) return {};
  for (const auto& [symbol, value] : r.setup) host.Set(symbol, value);
  host.Set("freewheel", r.freewheel ? 1.0f : 0.0f);
  host.Deactivate();
  host.Activate();
  std::vector<float> out(input.size());
  size_t position = 0;
  for (size_t b = 0; position < input.size(); ++b) {
    if (r.automation)
      for (const auto& [symbol, value] : r.automation(position)) host.Set(symbol, value);
    const auto n =
        static_cast<uint32_t>(std::min<size_t>(r.blocks[b % r.blocks.size()], input.size() - position));
    host.Run(input.data() + position, out.data() + position, n);
    position += n;
    if (r.pause) {
      host.DrainWorker();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  return out;
}

float LargestDifference(const std::vector<float>& a, const std::vector<float>& b, size_t from) {
  float largest = 0.0f;
  for (size_t i = from; i < std::min(a.size(), b.size()); ++i)
    largest = std::max(largest, std::fabs(a[i] - b[i]));
  return largest;
}

// An elliptic band-pass whose upper pass edge is automated from 3000 to
// 6000 Hz over the first second (a new value every block), its upper stop
// edge 500 Hz above.
const Controls kBandPass = {{"family", 3}, {"type", 2},  {"f1", 800},    {"f2", 1000},
                            {"f3", 3000},  {"f4", 3500}, {"apass", 0.5}, {"astop", 60}};
const Controls kBandPassFinal = {{"family", 3}, {"type", 2},  {"f1", 800},    {"f2", 1000},
                                 {"f3", 6000},  {"f4", 6500}, {"apass", 0.5}, {"astop", 60}};

Controls SweptUpperEdges(size_t frame) {
  const double t = std::min(1.0, static_cast<double>(frame) / kRate);
  const auto f3 = static_cast<float>(std::round(3000.0 + 3000.0 * t));
  return {{"f3", f3}, {"f4", f3 + 500.0f}};
}

// After the sweep, the render goes on with the final values; its last
// quarter second is the static final filter's output (the new filter has
// run on the same signal long enough to forget its start), far from the
// static first filter's.
TEST(Automation, EveryWorkerFollowsIt) {
  const std::vector<float> input = Noise(static_cast<size_t>(3 * kRate), 0.5f, 31);
  const size_t tail = input.size() - static_cast<size_t>(kRate / 4);
  const std::vector<float> first = RenderWith(Static(kBandPass), input);
  const std::vector<float> final = RenderWith(Static(kBandPassFinal), input);
  ASSERT_GT(LargestDifference(first, final, tail), 0.05f);
  for (const WorkerMode mode :
       {WorkerMode::Inline, WorkerMode::Synchronous, WorkerMode::Threaded, WorkerMode::None}) {
    for (const bool freewheel : {false, true}) {
      const bool realTime = mode == WorkerMode::Threaded || mode == WorkerMode::None;
      Render render = Swept(mode, freewheel, kBandPass, SweptUpperEdges);
      render.pause = realTime && !freewheel;
      const std::vector<float> swept = RenderWith(render, input);
      EXPECT_LT(LargestDifference(swept, final, tail), 1e-4f) << ModeName(mode) << " freewheel " << freewheel;
    }
  }
}

TEST(Automation, AWorkerInsideScheduleWorkDesignsEveryChange) {
  // Each change is designed once the one before has been faded in; a host
  // that answers inside schedule_work() sees many designs, not one.
  PluginHost host({kRate, 256, WorkerMode::Inline});
  for (const auto& [symbol, value] : kBandPass) host.Set(symbol, value);
  host.Deactivate();
  host.Activate();
  const std::vector<float> input = Noise(256 * 200, 0.5f, 32);
  std::vector<float> out(input.size());
  for (size_t position = 0; position < input.size(); position += 256) {
    for (const auto& [symbol, value] : SweptUpperEdges(position)) host.Set(symbol, value);
    host.Run(input.data() + position, out.data() + position, 256);
  }
  EXPECT_GT(host.JobsScheduled(), 5u);
  EXPECT_EQ(host.Get("status"), 0.0f);
}

// Block lengths at random from 0 to 700, with 0 and 1 often.
std::vector<uint32_t> RandomBlocks(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<uint32_t> length(0, 700), pick(0, 3);
  std::vector<uint32_t> blocks(997);
  for (uint32_t& b : blocks) {
    const uint32_t p = pick(rng);
    b = p == 0 ? 0 : p == 1 ? 1 : length(rng);
  }
  return blocks;
}

// A render that is not bound to real time gives the same bits every time,
// whatever the worker; each pair of renders runs at once, so the design
// thread's timing differs between them.
TEST(Automation, RendersNotBoundToRealTimeRepeat) {
  const std::vector<float> input = Noise(static_cast<size_t>(1.5 * kRate), 0.5f, 33);
  struct Case {
    WorkerMode mode;
    bool freewheel;
  };
  const Case cases[] = {{WorkerMode::Inline, false},
                        {WorkerMode::Inline, true},
                        {WorkerMode::Threaded, true},
                        {WorkerMode::None, true},
                        {WorkerMode::Synchronous, true}};
  for (const Case& c : cases) {
    Render render = Swept(c.mode, c.freewheel, kBandPass, SweptUpperEdges);
    render.blocks = RandomBlocks(34);
    std::vector<float> second;
    std::thread other([&] { second = RenderWith(render, input); });
    const std::vector<float> first = RenderWith(render, input);
    other.join();
    ASSERT_EQ(first.size(), input.size());
    EXPECT_TRUE(SameBits(first, second)) << ModeName(c.mode) << " freewheel " << c.freewheel;
    // And the sweep was followed.
    EXPECT_GT(LargestDifference(first, RenderWith(Static(kBandPass), input), input.size() / 2), 0.05f);
  }
}

// The "hum-50" factory preset on a 50 Hz tone of amplitude 0.5.
const Controls kHum50 = {{"family", 3}, {"type", 3}, {"f1", 40},     {"f2", 48},
                         {"f3", 52},    {"f4", 62},  {"apass", 0.5}, {"astop", 40}};

// The level of the 50 Hz tone in each 50 ms window, in dB re full scale.
std::vector<double> HumLevels(const std::vector<float>& out, size_t from) {
  const size_t window = static_cast<size_t>(kRate / 20);
  std::vector<double> levels;
  for (size_t start = from; start + window <= out.size(); start += window) {
    std::complex<double> sum = 0.0;
    for (size_t i = start; i < start + window; ++i)
      sum += static_cast<double>(out[i]) *
             std::polar(1.0, -2.0 * std::numbers::pi * 50.0 * static_cast<double>(i) / kRate);
    levels.push_back(20.0 * std::log10(std::max(2.0 * std::abs(sum) / static_cast<double>(window), 1e-12)));
  }
  return levels;
}

float LargestStep(const std::vector<float>& out, size_t from, size_t to) {
  float largest = 0.0f;
  for (size_t i = std::max<size_t>(from, 1); i < std::min(to, out.size()); ++i)
    largest = std::max(largest, std::fabs(out[i] - out[i - 1]));
  return largest;
}

struct HumCase {
  const char* name;
  Automation automation;
  double seconds;
};

TEST(Automation, AChangeNeverLetsThroughWhatBothFiltersRemove) {
  const size_t settled = static_cast<size_t>(2 * kRate);  // the first design's own start is over
  const HumCase cases[] = {
      {"apass 0.5 -> 0.51",
       [](size_t frame) {
         return Controls{{"apass", frame >= 3 * kRate ? 0.51f : 0.5f}};
       },
       6.0},
      {"stop edges 48/52 -> 47/53 over 10 s",
       [](size_t frame) {
         const double t = std::clamp((static_cast<double>(frame) - 3 * kRate) / (10 * kRate), 0.0, 1.0);
         return Controls{{"f2", static_cast<float>(48.0 - t)}, {"f3", static_cast<float>(52.0 + t)}};
       },
       15.0},
  };
  for (const HumCase& c : cases) {
    const std::vector<float> input = Sine(static_cast<size_t>(c.seconds * kRate), 50.0, kRate, 0.5f);
    for (const WorkerMode mode : {WorkerMode::Inline, WorkerMode::Threaded}) {
      Render render = Swept(mode, false, kHum50, c.automation);
      render.pause = mode == WorkerMode::Threaded;
      const std::vector<float> out = RenderWith(render, input);
      const std::vector<double> levels = HumLevels(out, settled);
      const double loudest = *std::max_element(levels.begin(), levels.end());
      // The steady state before the change and after the last one: a
      // transition steps no further than either filter does on its own.
      const float steadyStep =
          std::max(LargestStep(out, settled, static_cast<size_t>(3 * kRate)),
                   LargestStep(out, out.size() - static_cast<size_t>(kRate), out.size()));
      const float step = LargestStep(out, settled, out.size());
      std::printf("%s, %s: 50 Hz at most %.1f dBFS per 50 ms; largest step %.3g, %.2fx the steady %.3g\n",
                  c.name, ModeName(mode), loudest, step, step / steadyStep, steadyStep);
      EXPECT_LE(loudest, -60.0) << c.name << ", " << ModeName(mode);
      EXPECT_LE(step, 1.2f * steadyStep) << c.name << ", " << ModeName(mode);
    }
  }
}

}  // namespace
