/*
 * Fills the host's function table with lambdas that turn the effect pointer back into its PlugIn
 * and call the matching member. Slots not assigned here keep what BaseOperations put there. The
 * PlugIn constructor passes the finished table's address to its base part, so all instances share
 * one table.
 */
#include "core/OperationTable.h"

#include "core/PlugIn.h"
#include "core/ZelEffectBase.h"

namespace {

// Every slot runs on behalf of the host; nothing may throw through it.
template <typename Function>
void Guarded(Function&& f) noexcept {
  try {
    // An exception is dropped here unreported, so a load that throws midway keeps the fields it
    // already changed.
    f();
  } catch (...) {
  }
}

ZelOperations MakeTable() {
  ZelOperations ops = BaseOperations();
  ops.destroy = [](ZelEffect* e, int32_t flags) {
    PlugIn* p = PlugIn::FromEffect(e);
    // Bit 0 decides about the memory: flags 1 or 3 free it, 0 or 2 only run the destructor.
    if (flags & 1) {
      delete p;
    } else {
      p->~PlugIn();
    }
  };
  ops.getEffectName = [](ZelEffect* e, char* buffer) { PlugIn::FromEffect(e)->GetEffectName(buffer); };
  ops.start = [](ZelEffect* e) { Guarded([e] { PlugIn::FromEffect(e)->Start(); }); };
  ops.process = [](ZelEffect* e, PinDescriptor** in, PinDescriptor** out, void*) -> int32_t {
    return PlugIn::FromEffect(e)->Process(in, out);
  };
  ops.stop = [](ZelEffect* e) { Guarded([e] { PlugIn::FromEffect(e)->Stop(); }); };
  // Yields 1 even for a pin without a name, as GetPinName returns true on every path.
  ops.getPinName = [](ZelEffect* e, int32_t index, int32_t direction, char* buffer) -> int32_t {
    return PlugIn::FromEffect(e)->GetPinName(index, direction, buffer) ? 1 : 0;
  };
  ops.getPinFormat = [](ZelEffect* e, int32_t index, int32_t direction, PinDescriptor* d) -> int32_t {
    return PlugIn::FromEffect(e)->GetPinFormat(index, direction, d);
  };
  ops.getWindowHandle = [](ZelEffect* e) -> intptr_t { return PlugIn::FromEffect(e)->GetWindowHandle(); };
  ops.saveSettings = [](ZelEffect* e) { Guarded([e] { PlugIn::FromEffect(e)->SaveSettings(); }); };
  ops.loadSettings = [](ZelEffect* e) { Guarded([e] { PlugIn::FromEffect(e)->LoadSettings(); }); };
  ops.sampleRateChanged = [](ZelEffect* e, int32_t rate, int32_t) {
    Guarded([e, rate] { PlugIn::FromEffect(e)->SampleRateChanged(rate); });
  };
  ops.blockLengthChanged = [](ZelEffect* e, int32_t length, int32_t) {
    Guarded([e, length] { PlugIn::FromEffect(e)->BlockLengthChanged(length); });
  };
  return ops;
}

}  // namespace

const ZelOperations& PlugInOperations() {
  // Built once, on the first call; the address then stays the same.
  static const ZelOperations table = MakeTable();
  return table;
}
