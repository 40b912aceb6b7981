// A host with two threads, the way a real one runs the effect: its audio
// thread runs Start, Process in a loop and Stop, while its window thread
// redesigns (rate changes, block-length changes, settings loads). The host
// keeps exactly the promise of the interface and nothing more: no Process
// between a code 131 and its matching 132. Built with ThreadSanitizer, this
// catches any data the two threads share without publication.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "core/EntryPoints.h"
#include "protocol/HostInterface.h"
#include "hostkit/HostService.h"

namespace fs = std::filesystem;

namespace {

// The host kit's service with a gate: the audio thread holds it for the
// length of one Process call; a design holds it from 131 to its matching
// 132 (pairs may nest). The observer sees each code before it is served.
class ThreadedHost {
 public:
  ThreadedHost() {
    service.SetObserver([this](int32_t code, int32_t) {
      if (code == HostCode::BeginDesign && service.Brackets().Depth() == 0) gate.lock();
      if (code == HostCode::EndDesign && service.Brackets().Depth() == 1) gate.unlock();
    });
  }

  std::vector<uint8_t> Save(ZelEffect* effect) {
    effect->operations->saveSettings(effect);
    return service.Stream();
  }
  void Load(ZelEffect* effect, const std::vector<uint8_t>& stream) {
    service.Stream() = stream;
    effect->operations->loadSettings(effect);
  }

  HostService service{HostAnswers{48000, 512, 0}};
  std::mutex gate;
};

// Runs blocks until told to stop, with a Stop and a Start (the response
// dump) every few blocks. Counts what pin 0 and pin 1 delivered, so the
// compiler cannot drop the reads.
void AudioThread(ZelEffect* effect, ThreadedHost& host, const std::atomic<bool>& done,
                 std::atomic<int64_t>& blocks) {
  constexpr int32_t kPinLength = 2048;
  std::vector<double> in(kPinLength), pin0(kPinLength), pin1(kPinLength);
  for (int32_t i = 0; i < kPinLength; ++i) in[static_cast<size_t>(i)] = (i % 17) * 0.05 - 0.4;
  const ZelOperations& ops = *effect->operations;
  double sink = 0.0;
  while (!done.load()) {
    ops.start(effect);
    for (int b = 0; b < 25 && !done.load(); ++b) {
      const int32_t n = b % 2 ? 512 : 300;
      PinDescriptor input{in.data(), 2, 1, n, n}, ir{pin0.data(), 2, 0, n, n}, out{pin1.data(), 2, 0, n, n};
      PinDescriptor* inputs[1] = {&input};
      PinDescriptor* outputs[2] = {&ir, &out};
      {
        const std::lock_guard<std::mutex> lock(host.gate);
        ops.process(effect, inputs, outputs, nullptr);
      }
      sink += pin0[1] + pin1[static_cast<size_t>(n - 1)];
      ++blocks;
    }
    ops.stop(effect);
  }
  EXPECT_EQ(sink, sink);  // never NaN
}

TEST(Threads, RedesignWhileTheAudioThreadProcesses) {
  // Stop writes its dump into the current directory: use a private one.
  const ScratchFolder dir("virelance-threads");
  const InsideFolder inside(dir);

  ThreadedHost host;
  EffectPointer effect(host.service.CreateEffect(&LoadEffect), EffectDestroyer{&host.service});
  ASSERT_NE(effect, nullptr);
  const ZelOperations& ops = *effect->operations;

  // Two stored settings: the current (default) design and, with the other
  // block length, a second one loaded over it.
  const std::vector<uint8_t> defaults = host.Save(effect.get());
  host.service.SetBlockLength(1024);
  ops.blockLengthChanged(effect.get(), 1024, 0);
  ops.sampleRateChanged(effect.get(), 44100, 0);
  const std::vector<uint8_t> other = host.Save(effect.get());
  ASSERT_GE(defaults.size(), 1107u);

  std::atomic<bool> done{false};
  std::atomic<int64_t> blocks{0};
  std::thread audio(AudioThread, effect.get(), std::ref(host), std::cref(done), std::ref(blocks));

  // The window thread redesigns while the audio thread runs.
  while (blocks.load() == 0) std::this_thread::yield();
  constexpr int32_t kLengths[] = {256, 1024, 100, 4096, 512};
  constexpr int32_t kRates[] = {44100, 48000, 96000, 22050};
  for (int i = 0; i < 40; ++i) {
    const int32_t length = kLengths[i % 5];
    host.service.SetBlockLength(length);
    ops.blockLengthChanged(effect.get(), length, 0);
    const int32_t rate = kRates[i % 4];
    host.service.SetSampleRate(rate);
    ops.sampleRateChanged(effect.get(), rate, 0);
    host.Load(effect.get(), i % 2 ? defaults : other);
  }
  // Give the audio thread a share of blocks even on a busy machine.
  while (blocks.load() < 200) std::this_thread::yield();
  done = true;
  audio.join();

  effect.reset();
}

}  // namespace
