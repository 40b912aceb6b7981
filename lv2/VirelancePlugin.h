#pragma once
// The LV2 plugin: a host of the module that keeps two slots of instances of
// it, the active one that run() filters with, and a standby that is
// redesigned off the audio thread whenever a control changes. A finished
// design first runs on the signal beside the active filter, unheard, until
// its start from rest has died away (its settling time, measured on the
// design thread from its impulse response); then it is crossfaded in from
// the old filter, so a change never lets through what both filters remove.
// Bypass fades between the dry input and the filter the same way.
//
// Channels: the mono plugin has one instance per slot, the stereo plugin one
// per channel. A change is one design job; the job loads the same settings
// stream into every channel's instance of the standby slot, so the channels
// run the same filter. Switching and bypass move one pair of ramps for all
// channels, so each channel's output is the bits the mono plugin gives for
// that channel's input.
//
// When a change takes effect: a change read at the start of a run() is
// designed while no other change is under way (one that comes during a
// warm-up or a crossfade is read at the first run() after it ends). In real
// time the new filter starts its warm-up at the first run() after its design
// arrives, and run() never waits. When the host is not bound to real time
// (its worker runs work() inside schedule_work(), as a host exporting does,
// or its freewheel port is on) the design is done before that same run()
// filters and the warm-up starts at its first sample, so a render with the
// same controls and blocks gives the same bits every time.
//
// Real time: run() reads the ports, hands a changed specification to the
// worker (or, in a host without one, to the design thread through a
// lock-free mailbox), filters and mixes. It never designs, allocates, locks,
// logs or touches a file; freewheeling, it may wait for the design thread.
#include <lv2/core/lv2.h>
#include <lv2/worker/worker.h>

#include <cairo.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ModuleLibrary.h"
#include "lv2/AudioTap.h"
#include "plugkit/Controls.h"
#include "plugkit/Crossfade.h"
#include "plugkit/DesignThread.h"
#include "lv2/InlineDisplay.h"
#include "plugkit/ModuleInstance.h"
#include "plugkit/PublishedControls.h"
#include "plugkit/SettingsImage.h"
#include "plugkit/Settling.h"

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
  uint32_t settling = 0;  // warm-up in samples before the design is heard
};

// Block length the module is told when the host gives none, and the most it
// is ever told (longer host blocks are filtered in pieces).
constexpr int32_t kDefaultInternalBlock = 1024;
constexpr int32_t kMaxInternalBlock = 8192;

constexpr uint32_t kMaxChannels = 2;

class VirelancePlugin final : public DesignClient {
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

  // The inline display: the realised response of the filter in service,
  // `width` wide and at most `maxHeight` high. [the host's display thread]
  LV2_Inline_Display_Image_Surface* RenderInlineDisplay(uint32_t width, uint32_t maxHeight);

 private:
  VirelancePlugin(uint32_t channels, const std::string& bundle, const HostSetting& host, double rate);
  bool CreateInstances();

  // Design thread.
  DesignOutcome LoadSlot(size_t slot, const SettingsImage& image);
  void StartSlot(size_t slot);
  DesignResult RunJob(const DesignJob& job);
  uint32_t MeasureSettling(size_t slot);
  void ServeMailbox() override;

  // Audio thread.
  ControlValues ReadControls() const;
  bool Freewheeling() const { return freewheelPort_ != nullptr && *freewheelPort_ > 0.5f; }
  void RequestDesign(const ControlValues& controls);
  bool PostToMailbox(const DesignJob& job);
  void TakeMailboxResult();
  void Accept(const DesignResult& result);
  void BeginWarmUp();
  void BeginFade();
  void ShowInService();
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
  std::array<uint32_t, 2> settling_{};
  uint32_t active_ = 0;

  // Ports.
  std::array<const float*, kMaxChannels> audioIn_{};
  std::array<float*, kMaxChannels> audioOut_{};
  std::array<const float*, ControlValues::kCount> controlPorts_{};
  const float* enabledPort_ = nullptr;
  const float* freewheelPort_ = nullptr;
  float* orderPort_ = nullptr;
  float* statusPort_ = nullptr;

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
  const LV2_Worker_Schedule* schedule_ = nullptr;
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

  // The audio an open UI sees.
  AudioTap tap_;

  // Work buffers of one chunk, per channel.
  std::array<std::vector<double>, kMaxChannels> dry_, wet_;
  std::vector<double> old_;

  // The design thread's scratch for measuring a design's settling time.
  std::vector<double> impulse_, impulseResponse_;
  SettlingMeter settlingMeter_;

  // The inline display: what is in service, published by the audio thread;
  // the host's queue_draw; the last picture and what it shows.
  PublishedControls inService_;
  const LV2_Inline_Display* inlineDisplay_ = nullptr;
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> thumbnail_{nullptr, cairo_surface_destroy};
  ControlValues thumbnailShows_;
  LV2_Inline_Display_Image_Surface thumbnailImage_{};

  // Held by every instance of the process; the destructor has destroyed
  // this instance's module instances on it.
  std::shared_ptr<DesignThread> thread_;
};
