#include "lv2/VirelancePlugin.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lv2/Features.h"
#include "lv2/FlushDenormals.h"
#include "lv2/SampleConversion.h"
#include "lv2/SettingsImage.h"

namespace {

// The host's maximum block length (else its nominal one) from the options
// given at instantiation, when it gives one as an integer.
int32_t HostBlockLength(const LV2_Feature* const* features) {
  const auto* map = static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map));
  const auto* options = static_cast<const LV2_Options_Option*>(FindFeature(features, LV2_OPTIONS__options));
  if (map == nullptr || options == nullptr) return kDefaultInternalBlock;
  const LV2_URID maxKey = map->map(map->handle, LV2_BUF_SIZE__maxBlockLength);
  const LV2_URID nominalKey = map->map(map->handle, LV2_BUF_SIZE__nominalBlockLength);
  const LV2_URID intType = map->map(map->handle, "http://lv2plug.in/ns/ext/atom#Int");
  int32_t maxLength = 0, nominalLength = 0;
  for (const LV2_Options_Option* o = options; o->key != 0 || o->value != nullptr; ++o) {
    if (o->type != intType || o->size != sizeof(int32_t) || o->value == nullptr) continue;
    int32_t value;
    std::memcpy(&value, o->value, sizeof value);
    if (o->key == maxKey) maxLength = value;
    if (o->key == nominalKey) nominalLength = value;
  }
  const int32_t length = maxLength > 0 ? maxLength : nominalLength;
  return length > 0 ? std::min(length, kMaxInternalBlock) : kDefaultInternalBlock;
}

// The module is told its rate as a whole number of hertz.
bool HostRate(double rate, int32_t& out) {
  if (!(rate >= 1.0 && rate <= 2.0e9)) return false;
  out = static_cast<int32_t>(std::lround(rate));
  return true;
}

}  // namespace

std::unique_ptr<VirelancePlugin> VirelancePlugin::Create(uint32_t channels, double rate,
                                                         const char* bundlePath,
                                                         const LV2_Feature* const* features) {
  HostSetting host;
  if (channels < 1 || channels > kMaxChannels || !HostRate(rate, host.rate)) return nullptr;
  host.blockLength = HostBlockLength(features);
  std::unique_ptr<VirelancePlugin> plugin(
      new VirelancePlugin(channels, bundlePath ? bundlePath : "", host, rate));
  if (!plugin->library_.Loaded() || !plugin->CreateInstances()) return nullptr;
  plugin->schedule_ = static_cast<const LV2_Worker_Schedule*>(FindFeature(features, LV2_WORKER__schedule));
  plugin->tap_.Map(static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map)));
  return plugin;
}

VirelancePlugin::VirelancePlugin(uint32_t channels, const std::string& bundle, const HostSetting& host,
                                 double rate)
    : channels_(channels),
      library_(ModulePathIn(bundle), bundle),
      host_(host),
      curve_(CrossfadeCurve(CrossfadeLength(rate))),
      switchRamp_(&curve_),
      bypassRamp_(&curve_),
      wanted_(DefaultControlValues()),
      old_(static_cast<size_t>(host.blockLength)),
      thread_(std::make_unique<DesignThread>([this] { ServeMailbox(); })) {
  for (uint32_t c = 0; c < channels_; ++c) {
    dry_[c].resize(static_cast<size_t>(host.blockLength));
    wet_[c].resize(static_cast<size_t>(host.blockLength));
  }
  designedFor_.fill(wanted_);
  bypassRamp_.JumpTo(true);
}

VirelancePlugin::~VirelancePlugin() {
  thread_->Call([this] {
    for (Slot& slot : slots_)
      for (auto& instance : slot) instance.reset();
  });
}

bool VirelancePlugin::CreateInstances() {
  bool ok = true;
  thread_->Call([this, &ok] {
    // Both slots start from the port defaults, designed through the settings
    // stream like every later design, so what each instance runs is known.
    const SettingsImage defaults = EncodeSettings(*ToFilterSettings(wanted_));
    for (size_t s = 0; s < slots_.size(); ++s) {
      for (uint32_t c = 0; c < channels_; ++c) {
        slots_[s][c] = ModuleInstance::Create(library_, host_);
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

void VirelancePlugin::ConnectPort(uint32_t port, void* data) {
  // The UI's atom ports follow the audio ports (13 and 14 in the mono plugin).
  if (port == TapControlPort(channels_)) return tap_.ConnectControl(data);
  if (port == TapNotifyPort(channels_)) return tap_.ConnectNotify(data);
  auto* value = static_cast<float*>(data);
  switch (port) {
    case Port::AudioIn:
      audioIn_[0] = value;
      break;
    case Port::AudioOut:
      audioOut_[0] = value;
      break;
    case Port::AudioInRight:
      if (channels_ > 1) audioIn_[1] = value;
      break;
    case Port::AudioOutRight:
      if (channels_ > 1) audioOut_[1] = value;
      break;
    case Port::Enabled:
      enabledPort_ = value;
      break;
    case Port::Order:
      orderPort_ = value;
      break;
    case Port::Status:
      statusPort_ = value;
      break;
    default:
      if (port >= Port::Family && port <= Port::Astop) controlPorts_[port - Port::Family] = value;
      break;
  }
}

ControlValues VirelancePlugin::ReadControls() const {
  // A port the host has not connected keeps the value last asked for.
  ControlValues values = wanted_;
  for (size_t i = 0; i < controlPorts_.size(); ++i)
    if (controlPorts_[i] != nullptr) values.values[i] = *controlPorts_[i];
  return values;
}

void VirelancePlugin::Activate() {
  // A new epoch: a design still under way for the previous run is not
  // switched in when its answer comes.
  epoch_.fetch_add(1, std::memory_order_acq_rel);
  designInFlight_ = false;
  switchPending_ = false;
  switching_ = false;

  // The controls as they stand now are designed before the first sample,
  // so a run starts with the filter it was asked for and needs no fade (an
  // offline host gives the same samples as one that designed beforehand).
  const ControlValues controls = ReadControls();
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
  wanted_ = controls;
  if (enabledPort_ != nullptr) enabled_ = EnabledState(*enabledPort_, enabled_);
  bypassRamp_.JumpTo(enabled_);
  WriteOutputPorts();
}

DesignOutcome VirelancePlugin::LoadSlot(size_t slot, const SettingsImage& image) {
  // Every channel's instance gets the same stream; the module designs the
  // same filter from it. The slot is ready to run only if every channel is.
  DesignOutcome outcome;
  for (uint32_t c = 0; c < channels_; ++c) {
    const DesignOutcome channel = slots_[slot][c]->Load(image);
    if (c == 0 || outcome.status == DesignStatus::Ok) outcome = channel;
  }
  return outcome;
}

void VirelancePlugin::StartSlot(size_t slot) {
  for (uint32_t c = 0; c < channels_; ++c) slots_[slot][c]->Start();
}

DesignResult VirelancePlugin::RunJob(const DesignJob& job) {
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
  // A fresh start (delay lines at zero) for the switch.
  if (outcome.status == DesignStatus::Ok) StartSlot(job.slot);
  result.status = static_cast<int32_t>(outcome.status);
  result.order = outcome.order;
  return result;
}

void VirelancePlugin::ServeMailbox() {
  if (mailbox_.load(std::memory_order_acquire) != Requested) return;
  mailboxResult_ = RunJob(mailboxJob_);
  mailbox_.store(Done, std::memory_order_release);
}

LV2_Worker_Status VirelancePlugin::Work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle,
                                        uint32_t size, const void* data) {
  if (size != sizeof(DesignJob) || data == nullptr) return LV2_WORKER_ERR_UNKNOWN;
  DesignJob job;
  std::memcpy(&job, data, sizeof job);
  DesignResult result;
  thread_->Call([this, &job, &result] { result = RunJob(job); });
  return respond(handle, sizeof result, &result);
}

LV2_Worker_Status VirelancePlugin::WorkResponse(uint32_t size, const void* data) {
  if (size != sizeof(DesignResult) || data == nullptr) return LV2_WORKER_ERR_UNKNOWN;
  DesignResult result;
  std::memcpy(&result, data, sizeof result);
  Accept(result);
  return LV2_WORKER_SUCCESS;
}

void VirelancePlugin::RequestDesign(const ControlValues& controls) {
  const DesignJob job{epoch_.load(std::memory_order_relaxed), serial_ + 1, 1 - active_, controls};
  if (schedule_ != nullptr) {
    if (schedule_->schedule_work(schedule_->handle, sizeof job, &job) != LV2_WORKER_SUCCESS) return;
  } else {
    if (mailbox_.load(std::memory_order_acquire) != Empty) return;
    mailboxJob_ = job;
    mailbox_.store(Requested, std::memory_order_release);
    thread_->Signal();
  }
  serial_ = job.serial;
  designInFlight_ = true;
  wanted_ = controls;
}

void VirelancePlugin::TakeMailboxResult() {
  if (mailbox_.load(std::memory_order_acquire) != Done) return;
  const DesignResult result = mailboxResult_;
  mailbox_.store(Empty, std::memory_order_release);
  Accept(result);
}

void VirelancePlugin::Accept(const DesignResult& result) {
  if (result.job.epoch != epoch_.load(std::memory_order_relaxed) || result.job.serial != serial_ ||
      !designInFlight_)
    return;
  designInFlight_ = false;
  status_ = result.status;
  if (result.status != static_cast<int32_t>(DesignStatus::Ok)) return;  // the running filter stays
  designedFor_[result.job.slot] = result.job.controls;
  order_[result.job.slot] = result.order;
  switchPending_ = true;
}

void VirelancePlugin::BeginSwitch() {
  active_ = 1 - active_;
  switchPending_ = false;
  switching_ = true;
  switchRamp_.JumpTo(false);
  switchRamp_.MoveTo(true);
}

void VirelancePlugin::Run(uint32_t frames) {
  const FlushDenormals flush;
  if (schedule_ == nullptr) TakeMailboxResult();
  // Block boundary: a finished design goes into service here.
  if (switchPending_ && !switching_) BeginSwitch();

  if (enabledPort_ != nullptr) enabled_ = EnabledState(*enabledPort_, enabled_);
  bypassRamp_.MoveTo(enabled_);

  const ControlValues controls = ReadControls();
  if (!SameBits(controls, wanted_) && StandbyFree()) {
    if (SameBits(controls, designedFor_[active_])) {
      // Back to what runs (after a refused value, say): nothing to design,
      // and the running filter keeps its history.
      wanted_ = controls;
      status_ = static_cast<int32_t>(DesignStatus::Ok);
    } else {
      RequestDesign(controls);
    }
  }

  tap_.Begin(audioIn_.data(), channels_, frames);
  const auto chunk = static_cast<uint32_t>(host_.blockLength);
  for (uint32_t done = 0; done < frames;) {
    const uint32_t count = std::min(chunk, frames - done);
    FilterChunk(done, count);
    done += count;
  }
  tap_.End(audioOut_.data(), channels_, host_.rate, designedFor_[active_]);
  WriteOutputPorts();
}

void VirelancePlugin::FilterChunk(uint32_t offset, uint32_t count) {
  // Every channel walks the same steps of the ramps: each starts from where
  // the chunk starts, and the ramps then stand where the channels left them.
  Ramp switchRamp = switchRamp_;
  Ramp bypassRamp = bypassRamp_;
  for (uint32_t c = 0; c < channels_; ++c) {
    if (audioIn_[c] == nullptr || audioOut_[c] == nullptr) continue;
    switchRamp = switchRamp_;
    bypassRamp = bypassRamp_;
    FilterChannel(c, audioIn_[c] + offset, audioOut_[c] + offset, count, switchRamp, bypassRamp);
  }
  switchRamp_ = switchRamp;
  bypassRamp_ = bypassRamp;
  if (switching_ && switchRamp_.Settled()) switching_ = false;
}

void VirelancePlugin::FilterChannel(uint32_t channel, const float* in, float* out, uint32_t count,
                                    Ramp& switchRamp, Ramp& bypassRamp) {
  // The whole input of the chunk is read before any output is written, so
  // in-place processing (in == out) is safe.
  double* dry = dry_[channel].data();
  double* wet = wet_[channel].data();
  FloatsToDoubles(in, dry, count);
  const auto n = static_cast<int32_t>(count);
  slots_[active_][channel]->Process(dry, wet, n);
  if (switching_) {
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

void VirelancePlugin::WriteOutputPorts() {
  if (orderPort_ != nullptr) *orderPort_ = static_cast<float>(order_[active_]);
  if (statusPort_ != nullptr) *statusPort_ = static_cast<float>(status_);
}
