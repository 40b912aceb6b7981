#pragma once
#include "protocol/HostInterface.h"

// The base effect's own operations, which an effect's table uses for every
// slot it does not override: 7 to 10 forward to the host, the rest return
// their constant.
ZelOperations BaseOperations();

// Fills the base part of an effect: table, callback and the fixed words.
void InitialiseBasePart(ZelEffect& effect, const ZelOperations* operations, HostCallback callback,
                        int32_t hostValue1, int32_t hostValue2);
