#pragma once
// The module's two exported entry points (plain, undecorated names).
#include "protocol/HostInterface.h"

#define VIRELANCE_EXPORT extern "C" __attribute__((visibility("default")))

// Copies "Virelance" (12 characters, zero-filled), the info code 95 and the
// pin counts (words 1, 2, 4, 5 of info = 1, 2, 7, 1; word 3 untouched).
VIRELANCE_EXPORT void GetInfoEffect(char* name, int32_t* infoCode, int32_t* info);
// A new effect instance, or null when it cannot be made. Never throws.
VIRELANCE_EXPORT ZelEffect* LoadEffect(HostCallback callback, int32_t hostValue1, int32_t hostValue2);
