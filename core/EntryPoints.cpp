// The module's two exported entry points.
#include "core/EntryPoints.h"

#include "core/PlugIn.h"

VIRELANCE_EXPORT void GetInfoEffect(char* name, int32_t* infoCode, int32_t* info) {
  GetEffectNameInto(name);
  if (infoCode) *infoCode = kEffectInfoCode;
  if (info) {
    // One input pin, two output pins; word 3 belongs to the host.
    info[0] = 1;
    info[1] = 2;
    info[3] = 7;
    info[4] = 1;
  }
}

VIRELANCE_EXPORT ZelEffect* LoadEffect(HostCallback callback, int32_t hostValue1, int32_t hostValue2) {
  try {
    return (new PlugIn(callback, hostValue1, hostValue2))->AsEffect();
  } catch (...) {
    // Memory that cannot be obtained, or anything else that stops the
    // construction, gives the host no effect rather than an exception.
    return nullptr;
  }
}
