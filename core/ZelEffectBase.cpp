/*
 * Supplies the defaults an effect starts from: a full table of operations and the first values of
 * the effect's base fields. The table's entries capture nothing, so whatever they need comes
 * through the effect passed in. The forwarding entries share one helper that reads the host
 * callback from that effect, so the base part has to be filled before one of them runs.
 */
#include "core/ZelEffectBase.h"

#include <cstring>

namespace {

// A null callback counts as an answer of 0, so the forwarding operations also work on an effect
// without a host.
int32_t Call(ZelEffect* effect, int32_t code, int32_t size, void* data) {
  return effect->hostCallback ? effect->hostCallback(effect, code, size, data) : 0;
}

}  // namespace

ZelOperations BaseOperations() {
  ZelOperations ops{};
  ops.destroy = [](ZelEffect*, int32_t) {};
  // Leaves the buffer as it was: a caller that has not cleared it reads its old content.
  ops.getEffectName = [](ZelEffect*, char*) {};
  ops.start = [](ZelEffect*) {};
  // Returns 1 without touching a pin, so output buffers keep what they held.
  ops.process = [](ZelEffect*, PinDescriptor**, PinDescriptor**, void*) -> int32_t { return 1; };
  ops.stop = [](ZelEffect*) {};
  ops.getPinName = [](ZelEffect*, int32_t, int32_t, char*) -> int32_t { return 0; };
  ops.sendForward7 = [](ZelEffect* e) { return Call(e, HostCode::Forward7, 0, nullptr); };
  ops.sendForward8 = [](ZelEffect* e) { return Call(e, HostCode::Forward8, 0, nullptr); };
  ops.sendNotify2 = [](ZelEffect* e, int32_t size, void* data) {
    return Call(e, HostCode::Notify2, size, data);
  };
  ops.sendNotify3 = [](ZelEffect* e, int32_t size, void* data) {
    return Call(e, HostCode::Notify3, size, data);
  };
  ops.constant11 = [](ZelEffect*, intptr_t, intptr_t, intptr_t) {};
  ops.constant12 = [](ZelEffect*, intptr_t, intptr_t) -> int32_t { return 0; };
  ops.getPinFormat = [](ZelEffect*, int32_t, int32_t, PinDescriptor*) -> int32_t { return 0; };
  ops.getWindowHandle = [](ZelEffect*) -> intptr_t { return 0; };
  ops.constant15 = [](ZelEffect*, intptr_t) -> int32_t { return 0; };
  ops.constant16 = [](ZelEffect*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                      intptr_t) -> int32_t { return 1; };
  ops.constant17 = [](ZelEffect*, intptr_t, intptr_t) -> int32_t { return 1; };
  ops.saveSettings = [](ZelEffect*) {};
  ops.loadSettings = [](ZelEffect*) {};
  ops.sampleRateChanged = [](ZelEffect*, int32_t, int32_t) {};
  ops.blockLengthChanged = [](ZelEffect*, int32_t, int32_t) {};
  ops.constant22 = [](ZelEffect*, intptr_t, intptr_t, intptr_t) {};
  ops.constant23 = [](ZelEffect*, intptr_t, intptr_t, intptr_t) -> int32_t { return 0; };
  ops.constant24 = [](ZelEffect*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                      intptr_t, intptr_t, intptr_t, intptr_t) -> int32_t { return 0; };
  ops.constant25 = [](ZelEffect*, intptr_t, intptr_t, intptr_t, intptr_t) -> int32_t { return 0; };
  ops.constant26 = [](ZelEffect*) {};
  return ops;
}

// Keeps the table's address, not a copy, so the table must outlive the effect; a table from
// BaseOperations comes back by value and needs lasting storage first.
void InitialiseBasePart(ZelEffect& effect, const ZelOperations* operations, HostCallback callback,
                        int32_t hostValue1, int32_t hostValue2) {
  effect.operations = operations;
  effect.hostCallback = callback;
  std::memset(effect.reserved, 0, sizeof effect.reserved);
  effect.flag = 0;
  effect.hostValue1 = hostValue1;
  effect.zero1 = 0;
  effect.zero2 = 0;
  effect.hostValue2 = hostValue2;
  effect.two = 2;
}
