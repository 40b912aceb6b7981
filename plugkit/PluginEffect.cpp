#include "plugkit/PluginEffect.h"

#include <charconv>
#include <string>

#include "hostkit/DialogReader.h"
#include "platform/Platform.h"

// The block length the effect is told while it is made: the length its
// response is evaluated for (2^ceil(log2 n) / 2 + 1 bins), and 1 gives one
// bin. Nobody reads a plugin instance's response: it has no impulse pin and
// its dialog is never shown, so each design spends nothing on a response of
// 513 bins, its impulse response and their transforms, and the instance
// holds none of their buffers. Start, which sizes the work buffers, is told
// the real length.
constexpr int32_t kUnreadResponseBlockLength = 1;

PluginEffect::PluginEffect(const HostSetting& host)
    : host_(host), service_(HostAnswers{host.rate, kUnreadResponseBlockLength, 0}) {}

std::unique_ptr<PluginEffect> PluginEffect::Create(const ModuleLibrary& library, const HostSetting& host) {
  if (!library.Loaded()) return nullptr;
  std::unique_ptr<PluginEffect> instance(new PluginEffect(host));
  instance->effect_ = instance->service_.CreateEffect(library.LoadEffect());
  PumpMessages();
  if (instance->effect_ == nullptr) return nullptr;
  instance->service_.SetBlockLength(host.blockLength);
  return instance;
}

PluginEffect::~PluginEffect() { service_.DestroyEffect(effect_); }

void PluginEffect::Start() { Ops().start(effect_); }

void PluginEffect::Process(const double* input, double* output, int32_t count) {
  // Pins as the host describes them: one input, output 0 (the impulse
  // response) without data so it is skipped, output 1 the signal.
  PinDescriptor in{const_cast<double*>(input), kSampleFormatDouble, 1, count, count};
  PinDescriptor impulse{nullptr, kSampleFormatDouble, 0, 0, 0};
  PinDescriptor out{output, kSampleFormatDouble, 0, count, count};
  ProcessPins(effect_, &in, &impulse, &out);
}

DesignOutcome PluginEffect::Load(const SettingsImage& image) {
  service_.Stream().assign(image.begin(), image.end());
  Ops().loadSettings(effect_);
  // Whatever the dialog posted to itself is handled now, on its own thread.
  PumpMessages();
  return ReadDesignState();
}

std::vector<uint8_t> PluginEffect::Save() {
  Ops().saveSettings(effect_);
  return service_.Stream();
}

DesignOutcome PluginEffect::ReadDesignState() const {
  const HWND dialog = reinterpret_cast<HWND>(Ops().getWindowHandle(effect_));
  DesignOutcome outcome;
  if (GetDlgItem(dialog, DialogControl::Status) == nullptr) {
    outcome.status = DesignStatus::Error;
  } else if (IsControlEnabled(dialog, DialogControl::Status)) {
    // The label is enabled only by a failure; a later good design greys it
    // and leaves its old text.
    const bool invalid = ControlText(dialog, DialogControl::Status) == StatusText::InvalidParameters;
    outcome.status = invalid ? DesignStatus::InvalidParameters : DesignStatus::Error;
  }
  const std::string order = ControlText(dialog, DialogControl::Order);
  int32_t value = 0;
  if (std::from_chars(order.data(), order.data() + order.size(), value).ec == std::errc{})
    outcome.order = value;
  return outcome;
}
