/*
 * Owns one effect from creation to destruction and forwards host operations through the effect's
 * own table. The service answers the module's callbacks and tracks design brackets. An observer on
 * it collects protocol errors; Process adds its refusals to the same list, and Errors returns them
 * together with a bracket still open.
 */
#include "host/effect/EffectHost.h"

#include <cstdio>

namespace {

// What this host keeps in the stored word of the record it fills on code 9.
constexpr int32_t kHostRecordWord = 1;

}  // namespace

EffectHost::EffectHost(const LoadedModule& module, const HostOptions& options)
    : options_(options), service_(HostAnswers{options.rate, options.block, kHostRecordWord}) {
  // Set before CreateEffect so that callbacks made during creation are traced and checked too. It
  // captures this, so the object must stay at one address.
  service_.SetObserver([this](int32_t code, int32_t size) {
    if (options_.trace) std::fprintf(stderr, "host: code %d size %d\n", code, size);
    if (code == HostCode::EndDesign && !service_.Brackets().IsOpen())
      errors_.push_back("unbalanced design notification: 132 without 131");
  });
  effect_ = service_.CreateEffect(module.loadEffect);
  if (effect_ == nullptr) throw ModuleError("the module could not create an effect");
}

EffectHost::~EffectHost() { service_.DestroyEffect(effect_); }

std::vector<std::string> EffectHost::Errors() const {
  std::vector<std::string> all = errors_;
  // Worked out at each call, not stored: after two 131 and one 132 the depth is 1, and closing
  // that bracket later clears the message.
  if (const int32_t depth = DesignDepth(); depth != 0)
    all.push_back("unbalanced design notification: " + std::to_string(depth) + " 131 without 132");
  return all;
}

std::string EffectHost::PinName(int32_t index, int32_t direction) const {
  char name[64] = {};
  Ops().getPinName(effect_, index, direction, name);
  return name;
}

int32_t EffectHost::PinFormat(int32_t index, int32_t direction, PinDescriptor& descriptor) const {
  return Ops().getPinFormat(effect_, index, direction, &descriptor);
}

HWND EffectHost::Window() const { return reinterpret_cast<HWND>(Ops().getWindowHandle(effect_)); }

void EffectHost::Start() { Ops().start(effect_); }

bool EffectHost::Process(PinDescriptor* input, PinDescriptor* impulse, PinDescriptor* signal) {
  if (service_.Brackets().IsOpen()) {
    errors_.push_back("Process called inside a design bracket (131 without 132)");
    return false;
  }
  ProcessPins(effect_, input, impulse, signal);
  return true;
}

void EffectHost::Stop() { Ops().stop(effect_); }
void EffectHost::SaveSettings() { Ops().saveSettings(effect_); }
void EffectHost::LoadSettings() { Ops().loadSettings(effect_); }
