#include "plugkit/PluginEngine.h"

#include <algorithm>
#include <cmath>

#include "plugkit/SampleConversion.h"

namespace {

// The longest warm-up a design is given (a filter whose start has not died
// away by then is faded in as it stands), and the pieces its impulse
// response is measured in.
constexpr double kLongestWarmUpSeconds = 1.0;
constexpr int32_t kSettlingPiece = 256;

}  // namespace

bool PluginEngine::HostRate(double rate, int32_t& out) {
  if (!(rate >= 1.0 && rate <= 2.0e9)) return false;
  out = static_cast<int32_t>(std::lround(rate));
  return true;
}

std::unique_ptr<PluginEngine> PluginEngine::Create(uint32_t channels, double rate, int32_t blockLength,
                                                   const std::string& bundle, PluginFormat& format) {
  HostSetting host;
  if (channels < 1 || channels > kMaxChannels || !HostRate(rate, host.rate)) return nullptr;
  host.blockLength = blockLength;
  std::unique_ptr<PluginEngine> engine(new PluginEngine(channels, bundle, host, rate, format));
  if (!engine->library_.Loaded() || !engine->CreateInstances()) return nullptr;
  return engine;
}

PluginEngine::PluginEngine(uint32_t channels, const std::string& bundle, const HostSetting& host, double rate,
                           PluginFormat& format)
    : channels_(channels),
      format_(format),
      library_(ModulePathIn(bundle)),
      host_(host),
      curve_(CrossfadeCurve(CrossfadeLength(rate))),
      switchRamp_(&curve_),
      bypassRamp_(&curve_),
      wanted_(DefaultControlValues()),
      old_(static_cast<size_t>(host.blockLength)),
      impulse_(static_cast<size_t>(std::min(kSettlingPiece, host.blockLength)), 0.0),
      impulseResponse_(impulse_.size()),
      settlingMeter_(static_cast<uint32_t>(impulse_.size()),
                     static_cast<uint32_t>(std::max(1.0, rate * kLongestWarmUpSeconds))),
      thread_(DesignThread::Shared()) {
  for (uint32_t c = 0; c < channels_; ++c) {
    dry_[c].resize(static_cast<size_t>(host.blockLength));
    wet_[c].resize(static_cast<size_t>(host.blockLength));
  }
  designedFor_.fill(wanted_);
  bypassRamp_.JumpTo(true);
}

PluginEngine::~PluginEngine() {
  thread_->Call([this] {
    for (Slot& slot : slots_)
      for (auto& instance : slot) instance.reset();
  });
}

bool PluginEngine::CreateInstances() {
  bool ok = true;
  thread_->Call([this, &ok] {
    // Both slots start from the port defaults, designed through the settings
    // stream like every later design, so what each instance runs is known.
    const SettingsImage defaults = EncodeSettings(*ToFilterSettings(wanted_));
    for (size_t s = 0; s < slots_.size(); ++s) {
      for (uint32_t c = 0; c < channels_; ++c) {
        slots_[s][c] = PluginEffect::Create(library_, host_);
        if (!slots_[s][c]) {
          ok = false;
          return;
        }
      }
      const DesignOutcome outcome = LoadSlot(s, defaults);
      StartSlot(s);
      order_[s] = outcome.order;
      status_ = static_cast<int32_t>(outcome.status);
    }
  });
  return ok;
}

void PluginEngine::Activate(const ControlValues& controls, const float* enabled) {
  // A new epoch: a design still under way for the previous run is not
  // switched in when its answer comes.
  epoch_.fetch_add(1, std::memory_order_acq_rel);
  phase_ = Phase::Idle;

  // The controls as they stand now are designed before the first sample,
  // so a run starts with the filter it was asked for and needs no fade (an
  // offline host gives the same samples as one that designed beforehand).
  thread_->Call([this, &controls] {
    if (!SameBits(controls, designedFor_[active_])) {
      const uint32_t standby = 1 - active_;
      const DesignResult result = RunJob({epoch_.load(std::memory_order_acquire), 0, standby, controls});
      status_ = result.status;
      if (result.status == static_cast<int32_t>(DesignStatus::Ok)) {
        designedFor_[standby] = controls;
        order_[standby] = result.order;
        active_ = standby;
      }
    }
    StartSlot(active_);
  });
  // The call above served any mailbox job still under way; its answer is of
  // the previous epoch.
  mailbox_.store(Empty, std::memory_order_release);
  wanted_ = controls;
  if (enabled != nullptr) enabled_ = EnabledState(*enabled, enabled_);
  bypassRamp_.JumpTo(enabled_);
  ShowInService();
}

void PluginEngine::ShowInService() {
  inService_.Publish(designedFor_[active_]);
  format_.InServiceChanged();
}

DesignResult PluginEngine::Work(const DesignJob& job) {
  DesignResult result;
  thread_->Call([this, &job, &result] { result = RunJob(job); });
  return result;
}

DesignOutcome PluginEngine::LoadSlot(size_t slot, const SettingsImage& image) {
  // Every channel's instance gets the same stream; the module designs the
  // same filter from it. The slot is ready to run only if every channel is.
  DesignOutcome outcome;
  for (uint32_t c = 0; c < channels_; ++c) {
    const DesignOutcome channel = slots_[slot][c]->Load(image);
    if (c == 0 || outcome.status == DesignStatus::Ok) outcome = channel;
  }
  return outcome;
}

void PluginEngine::StartSlot(size_t slot) {
  for (uint32_t c = 0; c < channels_; ++c) slots_[slot][c]->Start();
}

DesignResult PluginEngine::RunJob(const DesignJob& job) {
  DesignResult result;
  result.job = job;
  // A job of an earlier epoch may name the slot that is active now.
  if (job.epoch != epoch_.load(std::memory_order_acquire) || job.slot >= slots_.size()) {
    result.status = static_cast<int32_t>(DesignStatus::Error);
    return result;
  }
  const auto settings = ToFilterSettings(job.controls);
  if (!settings) {
    result.status = static_cast<int32_t>(DesignStatus::InvalidParameters);
    return result;
  }
  const DesignOutcome outcome = LoadSlot(job.slot, EncodeSettings(*settings));
  if (outcome.status == DesignStatus::Ok) {
    result.settling = MeasureSettling(job.slot);
    // A fresh start (delay lines at zero) for the warm-up.
    StartSlot(job.slot);
  }
  result.status = static_cast<int32_t>(outcome.status);
  result.order = outcome.order;
  return result;
}

uint32_t PluginEngine::MeasureSettling(size_t slot) {
  // The first channel's instance stands for all: they run the same design.
  // A design starts from zeroed delay lines, so the first samples out are
  // its impulse response; the caller starts the slot afresh afterwards.
  PluginEffect& instance = *slots_[slot][0];
  settlingMeter_.Reset();
  std::fill(impulse_.begin(), impulse_.end(), 0.0);
  impulse_[0] = 1.0;
  const auto piece = static_cast<int32_t>(impulse_.size());
  do {
    instance.Process(impulse_.data(), impulseResponse_.data(), piece);
    impulse_[0] = 0.0;
  } while (settlingMeter_.Add(impulseResponse_.data()));
  return settlingMeter_.Samples();
}

void PluginEngine::ServeMailbox() {
  if (mailbox_.load(std::memory_order_acquire) != Requested) return;
  mailboxResult_ = RunJob(mailboxJob_);
  mailbox_.store(Done, std::memory_order_release);
  mailbox_.notify_all();
}

void PluginEngine::RequestDesign(const ControlValues& controls, bool freewheeling) {
  const DesignJob job{epoch_.load(std::memory_order_relaxed), serial_ + 1, 1 - active_, controls};
  // The request is on record before it is handed over: a host whose worker
  // runs the job inside the call that schedules it delivers the answer
  // before the call returns.
  const uint32_t previousSerial = serial_;
  serial_ = job.serial;
  phase_ = Phase::Designing;
  bool handed;
  if (format_.HasWorker() && !freewheeling) {
    handed = format_.ScheduleDesign(job);
  } else if (freewheeling) {
    // Not bound to real time: the job runs here, so the design goes into
    // service at this run()'s first sample whatever the timing. A mailbox
    // job still under way is left to finish first; this one is asked again
    // at the next run().
    handed = mailbox_.load(std::memory_order_acquire) == Empty;
    if (handed) Accept(Work(job));
  } else {
    handed = PostToMailbox(job);
  }
  if (handed) {
    wanted_ = controls;
  } else if (phase_ == Phase::Designing) {
    serial_ = previousSerial;  // asked again at the next run()
    phase_ = Phase::Idle;
  }
}

bool PluginEngine::PostToMailbox(const DesignJob& job) {
  if (mailbox_.load(std::memory_order_acquire) != Empty) return false;
  mailboxJob_ = job;
  mailbox_.store(Requested, std::memory_order_release);
  thread_->Signal(*this);
  return true;
}

void PluginEngine::TakeMailboxResult() {
  if (mailbox_.load(std::memory_order_acquire) != Done) return;
  const DesignResult result = mailboxResult_;
  mailbox_.store(Empty, std::memory_order_release);
  Accept(result);
}

void PluginEngine::Accept(const DesignResult& result) {
  if (result.job.epoch != epoch_.load(std::memory_order_relaxed) || result.job.serial != serial_ ||
      phase_ != Phase::Designing)
    return;
  status_ = result.status;
  if (result.status != static_cast<int32_t>(DesignStatus::Ok)) {
    phase_ = Phase::Idle;  // the running filter stays
    return;
  }
  designedFor_[result.job.slot] = result.job.controls;
  order_[result.job.slot] = result.order;
  settling_[result.job.slot] = result.settling;
  phase_ = Phase::Ready;
}

void PluginEngine::BeginWarmUp() {
  phase_ = Phase::WarmingUp;
  warmUpLeft_ = settling_[1 - active_];
}

void PluginEngine::BeginFade() {
  active_ = 1 - active_;
  phase_ = Phase::Fading;
  switchRamp_.JumpTo(false);
  switchRamp_.MoveTo(true);
  ShowInService();
}

void PluginEngine::Run(const AudioBuffers& audio, uint32_t frames, const ControlValues& controls,
                       const float* enabled, bool freewheeling) {
  TakeMailboxResult();

  if (enabled != nullptr) enabled_ = EnabledState(*enabled, enabled_);
  bypassRamp_.MoveTo(enabled_);

  if (!SameBits(controls, wanted_) && phase_ == Phase::Idle) {
    if (SameBits(controls, designedFor_[active_])) {
      // Back to what runs (after a refused value, say): nothing to design,
      // and the running filter keeps its history.
      wanted_ = controls;
      status_ = static_cast<int32_t>(DesignStatus::Ok);
    } else {
      RequestDesign(controls, freewheeling);
    }
  }
  // Block boundary: a finished design starts its warm-up here.
  if (phase_ == Phase::Ready) BeginWarmUp();

  const auto chunk = static_cast<uint32_t>(host_.blockLength);
  for (uint32_t done = 0; done < frames;) {
    if (phase_ == Phase::WarmingUp && warmUpLeft_ == 0) BeginFade();
    uint32_t count = std::min(chunk, frames - done);
    // The fade starts on the sample where the warm-up ends.
    if (phase_ == Phase::WarmingUp) count = std::min(count, warmUpLeft_);
    FilterChunk(audio, done, count);
    if (phase_ == Phase::WarmingUp) warmUpLeft_ -= count;
    done += count;
  }
  if (phase_ == Phase::WarmingUp && warmUpLeft_ == 0) BeginFade();
}

void PluginEngine::FilterChunk(const AudioBuffers& audio, uint32_t offset, uint32_t count) {
  // Every channel walks the same steps of the ramps: each starts from where
  // the chunk starts, and the ramps then stand where the channels left them.
  Ramp switchRamp = switchRamp_;
  Ramp bypassRamp = bypassRamp_;
  for (uint32_t c = 0; c < channels_; ++c) {
    if (audio.in[c] == nullptr || audio.out[c] == nullptr) continue;
    switchRamp = switchRamp_;
    bypassRamp = bypassRamp_;
    FilterChannel(c, audio.in[c] + offset, audio.out[c] + offset, count, switchRamp, bypassRamp);
  }
  switchRamp_ = switchRamp;
  bypassRamp_ = bypassRamp;
  if (phase_ == Phase::Fading && switchRamp_.Settled()) phase_ = Phase::Idle;
}

void PluginEngine::FilterChannel(uint32_t channel, const float* in, float* out, uint32_t count,
                                 Ramp& switchRamp, Ramp& bypassRamp) {
  // The whole input of the chunk is read before any output is written, so
  // in-place processing (in == out) is safe.
  double* dry = dry_[channel].data();
  double* wet = wet_[channel].data();
  FloatsToDoubles(in, dry, count);
  const auto n = static_cast<int32_t>(count);
  slots_[active_][channel]->Process(dry, wet, n);
  if (phase_ == Phase::WarmingUp) {
    // The standby's own start, unheard.
    slots_[1 - active_][channel]->Process(dry, old_.data(), n);
  } else if (phase_ == Phase::Fading) {
    slots_[1 - active_][channel]->Process(dry, old_.data(), n);
    MixWithRamp(switchRamp, old_.data(), wet, wet, count);
  }
  const double* result = wet;
  if (!bypassRamp.Settled()) {
    MixWithRamp(bypassRamp, dry, wet, wet, count);
  } else if (bypassRamp.AtLow()) {
    result = dry;  // bypassed; the filter keeps running so a return is smooth
  }
  DoublesToFloats(result, out, count);
}
