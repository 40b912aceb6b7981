#pragma once
// The plugin engine, apart from any plugin format: two slots of instances of
// the module, the active one the audio is filtered with, and a standby that
// is redesigned off the audio thread whenever the controls change. A
// finished design first runs on the signal beside the active filter,
// unheard, until its start from rest has died away (its settling time,
// measured on the design thread from its impulse response); then it is
// crossfaded in from the old filter, so a change never lets through what
// both filters remove. Bypass fades between the dry input and the filter the
// same way.
//
// Channels: one instance per channel in each slot. A change is one design
// job; the job loads the same settings stream into every channel's instance
// of the standby slot, so the channels run the same filter. Switching and
// bypass move one pair of ramps for all channels, so each channel's output
// is the bits a one-channel engine gives for that channel's input.
//
// When a change takes effect: a change read at the start of a Run() is
// designed while no other change is under way (one that comes during a
// warm-up or a crossfade is read at the first Run() after it ends). In real
// time the new filter starts its warm-up at the first Run() after its design
// arrives, and Run() never waits. When the host is not bound to real time
// (its worker runs the job inside the call that schedules it, or it
// freewheels) the design is done before that same Run() filters and the
// warm-up starts at its first sample, so a render with the same controls
// and blocks gives the same bits every time.
//
// Real time: Run() hands a changed specification to the format's worker (or,
// without one, to the design thread through a lock-free mailbox), filters
// and mixes. It never designs, allocates, locks, logs or touches a file;
// freewheeling, it designs itself (and may wait for the design thread's lock).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ModuleLibrary.h"
#include "plugkit/Controls.h"
#include "plugkit/Crossfade.h"
#include "plugkit/DesignThread.h"
#include "plugkit/PluginEffect.h"
#include "plugkit/PublishedControls.h"
#include "plugkit/SettingsImage.h"
#include "plugkit/Settling.h"

// A design the audio thread asks for: which instance, for which values.
// Plain data, copied through a worker's ring buffer.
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
  uint32_t settling = 0;  // warm-up in samples before the design is heard
};

// Block length the module is told when the host gives none, and the most it
// is ever told (longer host blocks are filtered in pieces).
constexpr int32_t kDefaultInternalBlock = 1024;
constexpr int32_t kMaxInternalBlock = 8192;

constexpr uint32_t kMaxChannels = 2;

// What a plugin format gives the engine. [audio thread]
class PluginFormat {
 public:
  // Hands `job` to the host's worker, whose answer comes back through
  // PluginEngine::Work and Accept; false when the host has no worker or it
  // refused the job.
  virtual bool ScheduleDesign(const DesignJob& job) = 0;
  virtual bool HasWorker() const = 0;
  // The filter in service changed (PluginEngine::InService has it).
  virtual void InServiceChanged() = 0;

 protected:
  ~PluginFormat() = default;
};

// One run's audio: a buffer per channel (in and out may be the same).
struct AudioBuffers {
  std::array<const float*, kMaxChannels> in{};
  std::array<float*, kMaxChannels> out{};
};

class PluginEngine final : public DesignClient {
 public:
  // Null when the module cannot be loaded from the bundle or gives no
  // effect. `channels` is 1 or 2, `blockLength` the host's (at most
  // kMaxInternalBlock).
  static std::unique_ptr<PluginEngine> Create(uint32_t channels, double rate, int32_t blockLength,
                                              const std::string& bundle, PluginFormat& format);
  ~PluginEngine();
  PluginEngine(const PluginEngine&) = delete;
  PluginEngine& operator=(const PluginEngine&) = delete;

  // The module is told its rate as a whole number of hertz; false when
  // `rate` is none it can be told.
  static bool HostRate(double rate, int32_t& out);

  // [audio thread, inactive] Designs the controls as they stand before the
  // first sample. `enabled` is the enabled port, or null.
  void Activate(const ControlValues& controls, const float* enabled);
  // [audio thread] One block. `freewheeling`: not bound to real time.
  void Run(const AudioBuffers& audio, uint32_t frames, const ControlValues& controls, const float* enabled,
           bool freewheeling);

  // [the host's worker] Runs `job` as the design thread (DesignThread::Call).
  DesignResult Work(const DesignJob& job);
  // [audio thread] The worker's answer.
  void Accept(const DesignResult& result);

  // The controls last asked for (a port the host has not connected keeps
  // its value from them).
  const ControlValues& Wanted() const { return wanted_; }
  // What the filter in service was designed for, its order and the last
  // design's status (DesignStatus). [audio thread]
  const ControlValues& Running() const { return designedFor_[active_]; }
  int32_t Order() const { return order_[active_]; }
  int32_t Status() const { return status_; }
  // The filter in service, for a reader on another thread.
  const PublishedControls& InService() const { return inService_; }
  int32_t Rate() const { return host_.rate; }
  uint32_t Channels() const { return channels_; }

 private:
  PluginEngine(uint32_t channels, const std::string& bundle, const HostSetting& host, double rate,
               PluginFormat& format);
  bool CreateInstances();

  // Design thread.
  DesignOutcome LoadSlot(size_t slot, const SettingsImage& image);
  void StartSlot(size_t slot);
  DesignResult RunJob(const DesignJob& job);
  uint32_t MeasureSettling(size_t slot);
  void ServeMailbox() override;

  // Audio thread.
  void RequestDesign(const ControlValues& controls, bool freewheeling);
  bool PostToMailbox(const DesignJob& job);
  void TakeMailboxResult();
  void BeginWarmUp();
  void BeginFade();
  void ShowInService();
  void FilterChunk(const AudioBuffers& audio, uint32_t offset, uint32_t count);
  void FilterChannel(uint32_t channel, const float* in, float* out, uint32_t count, Ramp& switchRamp,
                     Ramp& bypassRamp);

  // One instance per channel in each slot.
  using Slot = std::array<std::unique_ptr<PluginEffect>, kMaxChannels>;

  const uint32_t channels_;
  PluginFormat& format_;
  ModuleLibrary library_;
  HostSetting host_;
  std::array<Slot, 2> slots_;
  std::array<ControlValues, 2> designedFor_;
  std::array<int32_t, 2> order_{};
  std::array<uint32_t, 2> settling_{};
  uint32_t active_ = 0;

  // Transitions: a change goes Idle -> Designing (its job under way) ->
  // Ready (designed, waiting for a block boundary) -> WarmingUp (the standby
  // runs unheard) -> Fading (crossfade, the standby becomes the active
  // slot) -> Idle.
  enum class Phase : uint8_t { Idle, Designing, Ready, WarmingUp, Fading };
  Phase phase_ = Phase::Idle;
  uint32_t warmUpLeft_ = 0;
  std::vector<double> curve_;
  Ramp switchRamp_;
  Ramp bypassRamp_;
  bool enabled_ = true;

  // Design requests.
  std::atomic<uint32_t> epoch_{0};
  uint32_t serial_ = 0;
  ControlValues wanted_;
  int32_t status_ = 0;

  // The mailbox for hosts without a worker: Empty -> Requested (audio) ->
  // Done (design thread) -> Empty (audio).
  enum MailboxState : int { Empty, Requested, Done };
  std::atomic<int> mailbox_{Empty};
  DesignJob mailboxJob_;
  DesignResult mailboxResult_;

  // Work buffers of one chunk, per channel.
  std::array<std::vector<double>, kMaxChannels> dry_, wet_;
  std::vector<double> old_;

  // The design thread's scratch for measuring a design's settling time.
  std::vector<double> impulse_, impulseResponse_;
  SettlingMeter settlingMeter_;

  // What is in service, published by the audio thread.
  PublishedControls inService_;

  // Held by every engine of the process; the destructor has destroyed this
  // engine's module instances on it.
  std::shared_ptr<DesignThread> thread_;
};
