#pragma once
// The LV2 plugin: a host of the module that keeps two slots of instances of
// it, the active one that run() filters with, and a standby that is
// redesigned off the audio thread whenever a control changes. A finished
// design is switched in at a block boundary with a crossfade from the old
// filter, and bypass fades between the dry input and the filter the same way.
//
// Channels: the mono plugin has one instance per slot, the stereo plugin one
// per channel. A change is one design job; the job loads the same settings
// stream into every channel's instance of the standby slot, so the channels
// run the same filter. Switching and bypass move one pair of ramps for all
// channels, so each channel's output is the bits the mono plugin gives for
// that channel's input.
//
// Real time: run() reads the ports, hands a changed specification to the
// worker (or, in a host without one, to the design thread through a
// lock-free mailbox), filters and mixes. It never designs, allocates, locks,
// logs or touches a file.
#include <lv2/core/lv2.h>
#include <lv2/worker/worker.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ModuleLibrary.h"
#include "lv2/AudioTap.h"
#include "lv2/Controls.h"
#include "lv2/Crossfade.h"
#include "lv2/DesignThread.h"
#include "lv2/ModuleInstance.h"
#include "lv2/SettingsImage.h"

// A design the audio thread asks for: which instance, for which values.
// Plain data, copied through the worker's ring buffer.
struct DesignJob {
  uint32_t epoch = 0;
  uint32_t serial = 0;
  uint32_t slot = 0;
  ControlValues controls;
};

struct DesignResult {
  DesignJob job;
  int32_t status = 0;  // DesignStatus
  int32_t order = 0;
};

// Block length the module is told when the host gives none, and the most it
// is ever told (longer host blocks are filtered in pieces).
constexpr int32_t kDefaultInternalBlock = 1024;
constexpr int32_t kMaxInternalBlock = 8192;

constexpr uint32_t kMaxChannels = 2;

class VirelancePlugin {
 public:
  // Null when the module cannot be loaded from the bundle or gives no effect.
  // `channels` is 1 (mono) or 2 (stereo).
  static std::unique_ptr<VirelancePlugin> Create(uint32_t channels, double rate, const char* bundlePath,
                                                 const LV2_Feature* const* features);
  ~VirelancePlugin();
  VirelancePlugin(const VirelancePlugin&) = delete;
  VirelancePlugin& operator=(const VirelancePlugin&) = delete;

  void ConnectPort(uint32_t port, void* data);
  void Activate();
  void Run(uint32_t frames);
  void Deactivate() {}

  LV2_Worker_Status Work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle, uint32_t size,
                         const void* data);
  LV2_Worker_Status WorkResponse(uint32_t size, const void* data);

 private:
  VirelancePlugin(uint32_t channels, const std::string& bundle, const HostSetting& host, double rate);
  bool CreateInstances();

  // Design thread.
  DesignOutcome LoadSlot(size_t slot, const SettingsImage& image);
  void StartSlot(size_t slot);
  DesignResult RunJob(const DesignJob& job);
  void ServeMailbox();

  // Audio thread.
  ControlValues ReadControls() const;
  bool StandbyFree() const { return !designInFlight_ && !switchPending_ && !switching_; }
  void RequestDesign(const ControlValues& controls);
  void TakeMailboxResult();
  void Accept(const DesignResult& result);
  void BeginSwitch();
  void FilterChunk(uint32_t offset, uint32_t count);
  void FilterChannel(uint32_t channel, const float* in, float* out, uint32_t count, Ramp& switchRamp,
                     Ramp& bypassRamp);
  void WriteOutputPorts();

  // One instance per channel in each slot.
  using Slot = std::array<std::unique_ptr<ModuleInstance>, kMaxChannels>;

  const uint32_t channels_;
  ModuleLibrary library_;
  HostSetting host_;
  std::array<Slot, 2> slots_;
  std::array<ControlValues, 2> designedFor_;
  std::array<int32_t, 2> order_{};
  uint32_t active_ = 0;

  // Ports.
  std::array<const float*, kMaxChannels> audioIn_{};
  std::array<float*, kMaxChannels> audioOut_{};
  std::array<const float*, ControlValues::kCount> controlPorts_{};
  const float* enabledPort_ = nullptr;
  float* orderPort_ = nullptr;
  float* statusPort_ = nullptr;

  // Transitions.
  std::vector<double> curve_;
  Ramp switchRamp_;
  Ramp bypassRamp_;
  bool switching_ = false;
  bool enabled_ = true;

  // Design requests.
  const LV2_Worker_Schedule* schedule_ = nullptr;
  std::atomic<uint32_t> epoch_{0};
  uint32_t serial_ = 0;
  ControlValues wanted_;
  bool designInFlight_ = false;
  bool switchPending_ = false;
  int32_t status_ = 0;

  // The mailbox for hosts without a worker: Empty -> Requested (audio) ->
  // Done (design thread) -> Empty (audio).
  enum MailboxState : int { Empty, Requested, Done };
  std::atomic<int> mailbox_{Empty};
  DesignJob mailboxJob_;
  DesignResult mailboxResult_;

  // The audio an open UI sees.
  AudioTap tap_;

  // Work buffers of one chunk, per channel.
  std::array<std::vector<double>, kMaxChannels> dry_, wet_;
  std::vector<double> old_;

  // Declared last, so it ends first: the destructor has destroyed the
  // instances on it, and the library above is unloaded only after.
  std::unique_ptr<DesignThread> thread_;
};
