#include "lv2/ModuleInstance.h"

#include <charconv>
#include <cstring>
#include <string>

#include "core/DialogControls.h"
#include "platform/Platform.h"

namespace {

// The HostCallback carries no context of the host's own, only the effect.
// Every call the module makes to its host happens synchronously inside a call
// of ours into the module, on the same thread (the module starts no thread),
// so the instance being served is the one this thread is calling into.
thread_local ModuleInstance* serving = nullptr;

class ServingScope {
public:
  explicit ServingScope(ModuleInstance* instance) : previous_(serving) { serving = instance; }
  ~ServingScope() { serving = previous_; }
  ServingScope(const ServingScope&) = delete;
  ServingScope& operator=(const ServingScope&) = delete;

private:
  ModuleInstance* previous_;
};

int32_t ServeCallback(ZelEffect*, int32_t code, int32_t size, void* data) {
  return serving != nullptr ? serving->Serve(code, size, data) : 0;
}


std::string ControlText(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return {};
  char text[64] = {};
  GetWindowText(control, text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace

std::unique_ptr<ModuleInstance> ModuleInstance::Create(const ModuleLibrary& library, const HostSetting& host) {
  if (!library.Loaded()) return nullptr;
  std::unique_ptr<ModuleInstance> instance(new ModuleInstance(host));
  {
    const ServingScope scope(instance.get());
    instance->effect_ = library.LoadEffect()(&ServeCallback, 0, 0);
    PumpMessages();
  }
  if (instance->effect_ == nullptr) return nullptr;
  return instance;
}

ModuleInstance::~ModuleInstance() {
  if (effect_ == nullptr) return;
  const ServingScope scope(this);
  Ops().destroy(effect_, 1);
}

void ModuleInstance::Start() {
  const ServingScope scope(this);
  Ops().start(effect_);
}

void ModuleInstance::Process(const double* input, double* output, int32_t count) {
  // Pins as the host describes them: one input, output 0 (the impulse
  // response) without data so it is skipped, output 1 the signal.
  PinDescriptor in{const_cast<double*>(input), kSampleFormatDouble, 1, count, count};
  PinDescriptor impulse{nullptr, kSampleFormatDouble, 0, 0, 0};
  PinDescriptor out{output, kSampleFormatDouble, 0, count, count};
  PinDescriptor* inputs[1] = {&in};
  PinDescriptor* outputs[2] = {&impulse, &out};
  Ops().process(effect_, inputs, outputs, nullptr);
}

DesignOutcome ModuleInstance::Load(const SettingsImage& image) {
  const ServingScope scope(this);
  stream_.assign(image.begin(), image.end());
  Ops().loadSettings(effect_);
  // Whatever the dialog posted to itself is handled now, on its own thread.
  PumpMessages();
  return ReadDesignState();
}

std::vector<uint8_t> ModuleInstance::Save() {
  const ServingScope scope(this);
  Ops().saveSettings(effect_);
  return stream_;
}

DesignOutcome ModuleInstance::ReadDesignState() const {
  const HWND dialog = reinterpret_cast<HWND>(Ops().getWindowHandle(effect_));
  DesignOutcome outcome;
  const HWND status = GetDlgItem(dialog, DialogControl::Status);
  if (status == nullptr) {
    outcome.status = DesignStatus::Error;
  } else if (IsWindowEnabled(status)) {
    // The label is enabled only by a failure; a later good design greys it
    // and leaves its old text.
    const bool invalid = ControlText(dialog, DialogControl::Status) == StatusText::InvalidParameters;
    outcome.status = invalid ? DesignStatus::InvalidParameters : DesignStatus::Error;
  }
  const std::string order = ControlText(dialog, DialogControl::Order);
  int32_t value = 0;
  if (std::from_chars(order.data(), order.data() + order.size(), value).ec == std::errc{}) outcome.order = value;
  return outcome;
}

int32_t ModuleInstance::Serve(int32_t code, int32_t size, void* data) {
  switch (code) {
    case HostCode::Query:
      return size == 1 ? host_.rate : host_.blockLength;
    case HostCode::SaveRecord:
      stream_.clear();
      if (data != nullptr) std::memset(data, 0, kHostRecordBytes);
      return 0;
    case HostCode::LoadRecord:
      readPosition_ = 0;
      if (data != nullptr) std::memset(data, 0, kHostRecordBytes);
      return 0;
    case HostCode::WriteItem:
      if (data != nullptr && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        stream_.insert(stream_.end(), bytes, bytes + size);
      }
      return 0;
    case HostCode::ReadItem:
      // An item is delivered whole or not at all.
      if (data != nullptr && size > 0 && readPosition_ + static_cast<size_t>(size) <= stream_.size()) {
        std::memcpy(data, stream_.data() + readPosition_, static_cast<size_t>(size));
        readPosition_ += static_cast<size_t>(size);
      } else {
        readPosition_ = stream_.size();
      }
      return 0;
    case HostCode::BeginDesign:
      ++designDepth_;
      return 0;
    case HostCode::EndDesign:
      if (designDepth_ == 0) {
        ++unbalanced_;
      } else {
        --designDepth_;
      }
      return 0;
    default:
      return 0;
  }
}
