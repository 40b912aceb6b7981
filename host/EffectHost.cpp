/*
 * Drives one effect instance through its operations table and answers the calls it makes back. A
 * callback carries only the effect's address, so a map shared by all instances, guarded by a
 * mutex, leads it to the owning EffectHost, whose Serve does the work. Settings pass through
 * stream_: a save empties it and appends items, a load rewinds readPosition_ and hands them out in
 * the same order. Design notifications raise and lower designDepth_, and Process refuses to run
 * until that is back at zero.
 */
#include "host/EffectHost.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// Which EffectHost serves which effect. An effect calls its host while it is
// still being constructed, before LoadEffect has returned its address, so the
// instance under construction on this thread is remembered separately.
std::mutex registryLock;
std::unordered_map<const ZelEffect*, EffectHost*> registry;
thread_local EffectHost* constructing = nullptr;

// The lock covers only the lookup, so Serve runs without it. An unregistered effect resolves to
// the instance this thread is constructing, or to null, which ServeCallback answers with 0.
EffectHost* HostOf(const ZelEffect* effect) {
  {
    const std::lock_guard<std::mutex> guard(registryLock);
    if (auto it = registry.find(effect); it != registry.end()) return it->second;
  }
  return constructing;
}

int32_t ServeCallback(ZelEffect* effect, int32_t code, int32_t size, void* data) {
  EffectHost* host = HostOf(effect);
  return host ? host->Serve(code, size, data) : 0;
}

// What this host keeps in the stored word of the record it fills on code 9.
constexpr int32_t kHostRecordWord = 1;

}  // namespace

EffectHost::EffectHost(const LoadedModule& module, const HostOptions& options) : options_(options) {
  constructing = this;
  effect_ = module.loadEffect(&ServeCallback, 0, 0);
  constructing = nullptr;
  if (effect_ == nullptr) throw ModuleError("the module could not create an effect");
  // Locked only now: callbacks made inside loadEffect take the same non-recursive mutex in HostOf.
  const std::lock_guard<std::mutex> guard(registryLock);
  registry[effect_] = this;
}

EffectHost::~EffectHost() {
  if (effect_ == nullptr) return;
  // The entry stays registered and the mutex free during destroy, so callbacks made from it still
  // find this host.
  Ops().destroy(effect_, 1);
  const std::lock_guard<std::mutex> guard(registryLock);
  registry.erase(effect_);
}

int32_t EffectHost::Serve(int32_t code, int32_t size, void* data) {
  if (options_.trace) std::fprintf(stderr, "host: code %d size %d\n", code, size);
  switch (code) {
    case HostCode::Query:
      // For this code size is a selector, not a length: 1 asks for the rate, anything else gets
      // the block length.
      return size == 1 ? options_.rate : options_.block;
    case HostCode::SaveRecord:
      stream_.clear();
      if (data) {
        std::memset(data, 0, kHostRecordBytes);
        static_cast<int32_t*>(data)[kHostRecordStoredWord] = kHostRecordWord;
      }
      return 0;
    case HostCode::LoadRecord:
      readPosition_ = 0;
      if (data) std::memset(data, 0, kHostRecordBytes);
      return 0;
    case HostCode::WriteItem:
      if (data && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        stream_.insert(stream_.end(), bytes, bytes + size);
      }
      return 0;
    case HostCode::ReadItem:
      // An item is delivered whole or not at all; a short stream leaves the
      // destination as it was.
      if (data && size > 0 && readPosition_ + static_cast<size_t>(size) <= stream_.size()) {
        std::memcpy(data, stream_.data() + readPosition_, static_cast<size_t>(size));
        readPosition_ += static_cast<size_t>(size);
      } else {
        // Skipping to the end makes later reads fail too, instead of returning misaligned data.
        // With 10 bytes stored and position 8, a 4-byte read copies nothing and moves to 10.
        readPosition_ = stream_.size();
      }
      return 0;
    case HostCode::BeginDesign:
      ++designDepth_;
      if (size == 0) ++designCount_;
      return 0;
    case HostCode::EndDesign:
      if (designDepth_ == 0) {
        // The depth stays at 0, so a stray end cannot cancel out a later begin.
        errors_.push_back("unbalanced design notification: 132 without 131");
      } else {
        --designDepth_;
      }
      return 0;
    default:
      return 0;
  }
}

// An open bracket is judged at the time of the call and not recorded, so it disappears from the
// list once the bracket closes.
std::vector<std::string> EffectHost::Errors() const {
  std::vector<std::string> all = errors_;
  if (designDepth_ != 0)
    all.push_back("unbalanced design notification: " + std::to_string(designDepth_) + " 131 without 132");
  return all;
}

std::string EffectHost::EffectName() const {
  char name[kEffectNameLength + 1] = {};
  Ops().getEffectName(effect_, name);
  return name;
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
  if (designDepth_ != 0) {
    errors_.push_back("Process called inside a design bracket (131 without 132)");
    return false;
  }
  PinDescriptor* inputs[1] = {input};
  PinDescriptor* outputs[2] = {impulse, signal};
  Ops().process(effect_, inputs, outputs, nullptr);
  return true;
}

void EffectHost::Stop() { Ops().stop(effect_); }
void EffectHost::SaveSettings() { Ops().saveSettings(effect_); }
void EffectHost::LoadSettings() { Ops().loadSettings(effect_); }

void EffectHost::ChangeRate(int32_t rate) {
  // Stored before the notification, so an effect that queries the rate while handling it gets the
  // new value.
  options_.rate = rate;
  Ops().sampleRateChanged(effect_, rate, 0);
}

void EffectHost::ChangeBlockLength(int32_t length) {
  options_.block = length;
  Ops().blockLengthChanged(effect_, length, 0);
}
