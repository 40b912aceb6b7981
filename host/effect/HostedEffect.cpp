/*
 * Creates one effect inside its private folder, then passes operations to the module through the
 * effect's table. Settings travel through the service's stream, so a caller fills the stream
 * before LoadSettings and reads it after SaveSettings. Protocol errors gather in one list as they
 * happen.
 */
#include "host/effect/HostedEffect.h"

#include <cstdio>

namespace {

// What this host keeps in the stored word of the record it fills on code 9.
constexpr int32_t kHostRecordWord = 1;

}  // namespace

HostedEffect::HostedEffect(const ModuleLibrary& module, const HostOptions& options, FolderCreation folder)
    : folder_(folder),
      options_(options),
      service_(HostAnswers{options.rate, options.block, kHostRecordWord}) {
  RequireLoaded(module);
  service_.SetObserver([this](int32_t code, int32_t size) {
    if (options_.trace) std::fprintf(stderr, "host: code %d size %d\n", code, size);
    if (code == HostCode::EndDesign && !service_.Brackets().IsOpen())
      errors_.push_back("unbalanced design notification: 132 without 131");
  });
  // Stays in force until the constructor returns, so files the module names relatively while it
  // creates the effect land in the private folder.
  const ThreadWorkingFolder here(folder_);
  effect_ = service_.CreateEffect(module.LoadEffect());
  // A throw here skips the destructor, so DestroyEffect is not called with null.
  if (effect_ == nullptr) throw ModuleError("the module could not create an effect");
}

// Destruction writes no file, so it needs no folder.
HostedEffect::~HostedEffect() { service_.DestroyEffect(effect_); }

std::vector<std::string> HostedEffect::Errors() const {
  std::vector<std::string> all = errors_;
  if (const int32_t depth = DesignDepth(); depth != 0)
    all.push_back("unbalanced design notification: " + std::to_string(depth) + " 131 without 132");
  return all;
}

std::string HostedEffect::PinName(int32_t index, int32_t direction) const {
  // Zeroed, so the name comes back empty if the module writes nothing.
  char name[64] = {};
  Ops().getPinName(effect_, index, direction, name);
  return name;
}

int32_t HostedEffect::PinFormat(int32_t index, int32_t direction, PinDescriptor& descriptor) const {
  return Ops().getPinFormat(effect_, index, direction, &descriptor);
}

HWND HostedEffect::Window() const { return reinterpret_cast<HWND>(Ops().getWindowHandle(effect_)); }

void HostedEffect::Start() { Ops().start(effect_); }

bool HostedEffect::Process(PinDescriptor* input, PinDescriptor* impulse, PinDescriptor* signal) {
  if (service_.Brackets().IsOpen()) {
    errors_.push_back("Process called inside a design bracket (131 without 132)");
    return false;
  }
  ProcessPins(effect_, input, impulse, signal);
  return true;
}

// Does not enter the folder itself: the caller wraps it in InFolder, since the module writes its
// response dump at Stop.
void HostedEffect::Stop() { Ops().stop(effect_); }
void HostedEffect::SaveSettings() { Ops().saveSettings(effect_); }
void HostedEffect::LoadSettings() { Ops().loadSettings(effect_); }
