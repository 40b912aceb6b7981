#include "hostkit/HostService.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// Which service serves which effect. The table is process-wide because the
// callback's only context is the effect; it is read on the threads that call
// the effect's operations, never by Process (which does not call its host).
std::mutex tableLock;
std::unordered_map<const ZelEffect*, HostService*>& Table() {
  static std::unordered_map<const ZelEffect*, HostService*> table;
  return table;
}
thread_local HostService* creating = nullptr;

HostService* ServiceOf(const ZelEffect* effect) {
  {
    const std::lock_guard<std::mutex> guard(tableLock);
    const auto& table = Table();
    if (const auto it = table.find(effect); it != table.end()) return it->second;
  }
  return creating;
}

// Sets the service that answers on this thread while an effect is created.
class CreatingScope {
 public:
  explicit CreatingScope(HostService* service) : previous_(creating) { creating = service; }
  ~CreatingScope() { creating = previous_; }
  CreatingScope(const CreatingScope&) = delete;
  CreatingScope& operator=(const CreatingScope&) = delete;

 private:
  HostService* previous_;
};

}  // namespace

int32_t ServeHostCallback(ZelEffect* effect, int32_t code, int32_t size, void* data) {
  HostService* service = ServiceOf(effect);
  return service != nullptr ? service->Serve(code, size, data) : 0;
}

HostService::~HostService() {
  const std::lock_guard<std::mutex> guard(tableLock);
  for (const ZelEffect* effect : effects_) Table().erase(effect);
}

ZelEffect* HostService::CreateEffect(LoadEffectFunction loadEffect, int32_t hostValue1, int32_t hostValue2) {
  if (loadEffect == nullptr) return nullptr;
  ZelEffect* effect = nullptr;
  {
    const CreatingScope scope(this);
    effect = loadEffect(&ServeHostCallback, hostValue1, hostValue2);
  }
  if (effect == nullptr) return nullptr;
  const std::lock_guard<std::mutex> guard(tableLock);
  Table()[effect] = this;
  effects_.push_back(effect);
  return effect;
}

void HostService::DestroyEffect(ZelEffect* effect) {
  if (effect == nullptr) return;
  effect->operations->destroy(effect, 1);
  Forget(effect);
}

void HostService::Forget(const ZelEffect* effect) {
  const std::lock_guard<std::mutex> guard(tableLock);
  Table().erase(effect);
  effects_.erase(std::remove(effects_.begin(), effects_.end(), effect), effects_.end());
}

int32_t HostService::Serve(int32_t code, int32_t size, void* data) {
  if (observer_) observer_(code, size);
  switch (code) {
    case HostCode::Query:
      return size == QuerySize::SampleRate ? SampleRate() : BlockLength();
    case HostCode::SaveRecord:
      stream_.clear();
      if (data != nullptr) {
        std::memset(data, 0, kHostRecordBytes);
        static_cast<int32_t*>(data)[kHostRecordStoredWord] = recordWord_;
      }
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
      // An item is delivered whole or not at all; after a short read the
      // stream counts as used up, so no later item is taken out of place.
      if (data != nullptr && size > 0 && readPosition_ + static_cast<size_t>(size) <= stream_.size()) {
        std::memcpy(data, stream_.data() + readPosition_, static_cast<size_t>(size));
        readPosition_ += static_cast<size_t>(size);
      } else {
        readPosition_ = stream_.size();
      }
      return 0;
    case HostCode::BeginDesign:
      brackets_.Open(size);
      return 0;
    case HostCode::EndDesign:
      brackets_.Close();
      return 0;
    default:
      return 0;
  }
}

void EffectDestroyer::operator()(ZelEffect* effect) const {
  if (service != nullptr) {
    service->DestroyEffect(effect);
  } else if (effect != nullptr) {
    effect->operations->destroy(effect, 1);
  }
}

int32_t ProcessPins(ZelEffect* effect, PinDescriptor* input, PinDescriptor* impulse, PinDescriptor* signal) {
  PinDescriptor* inputs[1] = {input};
  PinDescriptor* outputs[2] = {impulse, signal};
  return effect->operations->process(effect, inputs, outputs, nullptr);
}
