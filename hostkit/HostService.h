#pragma once
// The service behind an effect's HostCallback, as every host of the module
// gives it: the answers to the rate and block-length queries, the settings
// stream the effect writes and reads item by item, and the design brackets.
//
// The callback carries no context of the host's own, only the effect, so
// each effect a service creates is entered in a process-wide table; while
// LoadEffect runs (the effect calls its host before its address is known)
// the service creating on that thread answers.
//
// Threads: the stream codes and the brackets come from the thread that runs
// the effect's windows (the settings and design operations); the queries may
// come from any thread that calls Start, and their answers may change
// meanwhile. No code comes from Process.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/HostInterface.h"
#include "hostkit/DesignBrackets.h"

struct HostAnswers {
  int32_t sampleRate = 48000;
  int32_t blockLength = 1024;
  // What the host leaves in the stored word of the record it fills on code 9.
  int32_t recordWord = 0;
};

class HostService {
 public:
  explicit HostService(const HostAnswers& answers = {})
      : sampleRate_(answers.sampleRate), blockLength_(answers.blockLength), recordWord_(answers.recordWord) {}
  // Forgets the effects it created; destroying them is their owner's task.
  ~HostService();
  HostService(const HostService&) = delete;
  HostService& operator=(const HostService&) = delete;

  // LoadEffect with this service behind the new effect's callback. Null
  // when the module gives no effect.
  ZelEffect* CreateEffect(LoadEffectFunction loadEffect, int32_t hostValue1 = 0, int32_t hostValue2 = 0);
  // Slot 1 with the deletion flag, then the effect is forgotten.
  void DestroyEffect(ZelEffect* effect);

  // One code the effect sends; the result is the callback's.
  int32_t Serve(int32_t code, int32_t size, void* data);

  // The answers to code 11. A host may change them on one thread while the
  // effect asks on another (Start asks for the block length on the thread
  // that starts it).
  int32_t SampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }
  int32_t BlockLength() const { return blockLength_.load(std::memory_order_relaxed); }
  void SetSampleRate(int32_t rate) { sampleRate_.store(rate, std::memory_order_relaxed); }
  void SetBlockLength(int32_t length) { blockLength_.store(length, std::memory_order_relaxed); }
  // The settings stream as the host keeps it: what the last save wrote, or
  // what the next load reads from its start.
  std::vector<uint8_t>& Stream() { return stream_; }
  const std::vector<uint8_t>& Stream() const { return stream_; }
  const DesignBrackets& Brackets() const { return brackets_; }
  // Called with every code and size before it is served (tracing, tests).
  void SetObserver(std::function<void(int32_t code, int32_t size)> observer) {
    observer_ = std::move(observer);
  }

 private:
  void Forget(const ZelEffect* effect);

  std::atomic<int32_t> sampleRate_;
  std::atomic<int32_t> blockLength_;
  int32_t recordWord_;
  std::vector<uint8_t> stream_;
  size_t readPosition_ = 0;
  DesignBrackets brackets_;
  std::function<void(int32_t, int32_t)> observer_;
  std::vector<const ZelEffect*> effects_;
};

// The HostCallback of every effect a HostService creates.
int32_t ServeHostCallback(ZelEffect* effect, int32_t code, int32_t size, void* data);

// Owns an effect: destroys it through its table (slot 1, deletion flag set).
struct EffectDestroyer {
  HostService* service = nullptr;
  void operator()(ZelEffect* effect) const;
};
using EffectPointer = std::unique_ptr<ZelEffect, EffectDestroyer>;

// Slot 4 with one input pin and the two output pins (impulse response and
// signal); a pin without data is skipped by the effect.
int32_t ProcessPins(ZelEffect* effect, PinDescriptor* input, PinDescriptor* impulse, PinDescriptor* signal);
