#include "lv2/VirelancePlugin.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lv2/Features.h"
#include "plugkit/FlushDenormals.h"
#include "lv2/ResponseThumbnail.h"
#include "plugkit/SampleConversion.h"
#include "plugkit/SettingsImage.h"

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

// The longest warm-up a design is given (a filter whose start has not died
// away by then is faded in as it stands), and the pieces its impulse
// response is measured in.
constexpr double kLongestWarmUpSeconds = 1.0;
constexpr int32_t kSettlingPiece = 256;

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
  plugin->inlineDisplay_ =
      static_cast<const LV2_Inline_Display*>(FindFeature(features, VL_INLINE_DISPLAY__queue_draw));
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
  // The UI's atom ports come last (14 and 15 in the mono plugin).
  if (port == TapControlPort(channels_)) return tap_.ConnectControl(data);
  if (port == TapNotifyPort(channels_)) return tap_.ConnectNotify(data);
  auto* value = static_cast<float*>(data);
  // (In the mono plugin the freewheel port has the stereo one's right input
  // index.)
  if (port == Port::Freewheel(channels_)) {
    freewheelPort_ = value;
    return;
  }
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
  phase_ = Phase::Idle;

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
  // The call above served any mailbox job still under way; its answer is of
  // the previous epoch.
  mailbox_.store(Empty, std::memory_order_release);
  wanted_ = controls;
  if (enabledPort_ != nullptr) enabled_ = EnabledState(*enabledPort_, enabled_);
  bypassRamp_.JumpTo(enabled_);
  ShowInService();
  WriteOutputPorts();
}

void VirelancePlugin::ShowInService() {
  inService_.Publish(designedFor_[active_]);
  if (inlineDisplay_ != nullptr && inlineDisplay_->queue_draw != nullptr)
    inlineDisplay_->queue_draw(inlineDisplay_->handle);
}

LV2_Inline_Display_Image_Surface* VirelancePlugin::RenderInlineDisplay(uint32_t width, uint32_t maxHeight) {
  // Half as high as wide, within what the host allows.
  const int w = static_cast<int>(std::clamp<uint32_t>(width, 1, 4096));
  const int h =
      static_cast<int>(std::clamp<uint32_t>(std::min(maxHeight, std::max<uint32_t>(width / 2, 1)), 1, 4096));
  const ControlValues shown = inService_.Read();
  const bool sameSize = thumbnail_ && cairo_image_surface_get_width(thumbnail_.get()) == w &&
                        cairo_image_surface_get_height(thumbnail_.get()) == h;
  if (sameSize && SameBits(shown, thumbnailShows_)) return &thumbnailImage_;
  if (!sameSize) {
    thumbnail_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(thumbnail_.get()) != CAIRO_STATUS_SUCCESS) {
      thumbnail_.reset();
      return nullptr;
    }
  }
  // The same engine and the same specification as the module instances in
  // service, so the curve is the response of the sections that run.
  virelance::Filter filter;
  if (const auto settings = ToFilterSettings(shown)) {
    virelance::Specification spec;
    spec.family = static_cast<virelance::Family>(settings->family);
    spec.type = static_cast<virelance::ResponseType>(settings->responseType);
    spec.f1 = settings->f1;
    spec.f2 = settings->f2;
    spec.f3 = settings->f3;
    spec.f4 = settings->f4;
    spec.apass = settings->apass;
    spec.astop = settings->astop;
    spec.sampleRate = host_.rate;
    filter = virelance::Design(spec);
  }
  PaintThumbnail(thumbnail_.get(), ThumbnailColumnsDb(filter, w));
  thumbnailShows_ = shown;
  thumbnailImage_ = {cairo_image_surface_get_data(thumbnail_.get()), w, h,
                     cairo_image_surface_get_stride(thumbnail_.get())};
  return &thumbnailImage_;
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
  if (outcome.status == DesignStatus::Ok) {
    result.settling = MeasureSettling(job.slot);
    // A fresh start (delay lines at zero) for the warm-up.
    StartSlot(job.slot);
  }
  result.status = static_cast<int32_t>(outcome.status);
  result.order = outcome.order;
  return result;
}

uint32_t VirelancePlugin::MeasureSettling(size_t slot) {
  // The first channel's instance stands for all: they run the same design.
  // A design starts from zeroed delay lines, so the first samples out are
  // its impulse response; the caller starts the slot afresh afterwards.
  ModuleInstance& instance = *slots_[slot][0];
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

void VirelancePlugin::ServeMailbox() {
  if (mailbox_.load(std::memory_order_acquire) != Requested) return;
  mailboxResult_ = RunJob(mailboxJob_);
  mailbox_.store(Done, std::memory_order_release);
  mailbox_.notify_all();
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
  // The request is on record before it is handed over: a host whose worker
  // runs work() inside schedule_work() delivers the answer before the call
  // returns.
  const uint32_t previousSerial = serial_;
  serial_ = job.serial;
  phase_ = Phase::Designing;
  bool handed;
  if (schedule_ != nullptr && !Freewheeling()) {
    handed = schedule_->schedule_work(schedule_->handle, sizeof job, &job) == LV2_WORKER_SUCCESS;
  } else {
    handed = PostToMailbox(job);
    // Not bound to real time: the answer is waited for, so the design goes
    // into service at this run()'s first sample whatever the timing.
    if (handed && Freewheeling()) {
      mailbox_.wait(Requested, std::memory_order_acquire);
      TakeMailboxResult();
    }
  }
  if (handed) {
    wanted_ = controls;
  } else if (phase_ == Phase::Designing) {
    serial_ = previousSerial;  // asked again at the next run()
    phase_ = Phase::Idle;
  }
}

bool VirelancePlugin::PostToMailbox(const DesignJob& job) {
  if (mailbox_.load(std::memory_order_acquire) != Empty) return false;
  mailboxJob_ = job;
  mailbox_.store(Requested, std::memory_order_release);
  thread_->Signal(*this);
  return true;
}

void VirelancePlugin::TakeMailboxResult() {
  if (mailbox_.load(std::memory_order_acquire) != Done) return;
  const DesignResult result = mailboxResult_;
  mailbox_.store(Empty, std::memory_order_release);
  Accept(result);
}

void VirelancePlugin::Accept(const DesignResult& result) {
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

void VirelancePlugin::BeginWarmUp() {
  phase_ = Phase::WarmingUp;
  warmUpLeft_ = settling_[1 - active_];
}

void VirelancePlugin::BeginFade() {
  active_ = 1 - active_;
  phase_ = Phase::Fading;
  switchRamp_.JumpTo(false);
  switchRamp_.MoveTo(true);
  ShowInService();
}

void VirelancePlugin::Run(uint32_t frames) {
  const FlushDenormals flush;
  TakeMailboxResult();

  if (enabledPort_ != nullptr) enabled_ = EnabledState(*enabledPort_, enabled_);
  bypassRamp_.MoveTo(enabled_);

  const ControlValues controls = ReadControls();
  if (!SameBits(controls, wanted_) && phase_ == Phase::Idle) {
    if (SameBits(controls, designedFor_[active_])) {
      // Back to what runs (after a refused value, say): nothing to design,
      // and the running filter keeps its history.
      wanted_ = controls;
      status_ = static_cast<int32_t>(DesignStatus::Ok);
    } else {
      RequestDesign(controls);
    }
  }
  // Block boundary: a finished design starts its warm-up here.
  if (phase_ == Phase::Ready) BeginWarmUp();

  tap_.Begin(audioIn_.data(), channels_, frames);
  const auto chunk = static_cast<uint32_t>(host_.blockLength);
  for (uint32_t done = 0; done < frames;) {
    if (phase_ == Phase::WarmingUp && warmUpLeft_ == 0) BeginFade();
    uint32_t count = std::min(chunk, frames - done);
    // The fade starts on the sample where the warm-up ends.
    if (phase_ == Phase::WarmingUp) count = std::min(count, warmUpLeft_);
    FilterChunk(done, count);
    if (phase_ == Phase::WarmingUp) warmUpLeft_ -= count;
    done += count;
  }
  if (phase_ == Phase::WarmingUp && warmUpLeft_ == 0) BeginFade();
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
  if (phase_ == Phase::Fading && switchRamp_.Settled()) phase_ = Phase::Idle;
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

void VirelancePlugin::WriteOutputPorts() {
  if (orderPort_ != nullptr) *orderPort_ = static_cast<float>(order_[active_]);
  if (statusPort_ != nullptr) *statusPort_ = static_cast<float>(status_);
}
