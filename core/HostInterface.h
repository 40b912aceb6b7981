#pragma once
// The binary interface between the Tarvex host and an effect module: the two
// exported entry points, the host's service function and the effect's table
// of 26 operations, which the host calls by position. This header is all a
// host needs; it depends on nothing of the module.
//
// Threads: the host may call the operations on threads of its own choosing,
// but never Process between a HostCallback code 131 and its matching 132.
// The effect's windows belong to the thread that called LoadEffect.
#include <cstdint>

extern "C" {

struct ZelEffect;

// One pin's block of samples. Format code 2 (64-bit floats) is the only one
// the module writes or accepts; direction 1 is an input, 0 an output.
struct PinDescriptor {
  double* data;
  int32_t format;
  uint8_t direction;
  int32_t count;
  int32_t capacity;  // always set equal to count by the module
};

// The host's service function: (effect, code, size, pointer) -> 32-bit result.
typedef int32_t (*HostCallback)(ZelEffect* effect, int32_t code, int32_t size, void* data);

// The table of operations, in the host's slot order. Each slot takes the
// effect first; a plain struct of C function pointers, so the layout the host
// relies on never depends on a compiler's virtual tables.
struct ZelOperations {
  // 1 [host thread, stopped] destroys the effect; frees its memory when bit 0 of flags is set.
  void (*destroy)(ZelEffect* effect, int32_t flags);
  // 2 [any thread] copies the effect's name (12 characters, zero-filled).
  void (*getEffectName)(ZelEffect* effect, char* buffer);
  // 3 [host thread, stopped -> running] prepares a run.
  void (*start)(ZelEffect* effect);
  // 4 [audio thread, running] filters one block; always 1.
  int32_t (*process)(ZelEffect* effect, PinDescriptor** inputs, PinDescriptor** outputs, void* reserved);
  // 5 [host thread, running -> stopped] ends a run and writes the response dump.
  void (*stop)(ZelEffect* effect);
  // 6 [any thread] names pin `index` of `direction` (0 input, 1 output); buffer of at least 32 bytes.
  int32_t (*getPinName)(ZelEffect* effect, int32_t index, int32_t direction, char* buffer);
  // 7, 8 [any thread] forward host codes 129 and 130.
  int32_t (*op7)(ZelEffect* effect);
  int32_t (*op8)(ZelEffect* effect);
  // 9, 10 [any thread] forward host codes 2 and 3 with their arguments.
  int32_t (*op9)(ZelEffect* effect, int32_t size, void* data);
  int32_t (*op10)(ZelEffect* effect, int32_t size, void* data);
  void (*op11)(ZelEffect* effect, intptr_t, intptr_t, intptr_t);
  int32_t (*op12)(ZelEffect* effect, intptr_t, intptr_t);
  // 13 [any thread] fills a pin's descriptor: 0 for inputs, 1 for outputs 0 and 1, -1 otherwise.
  int32_t (*getPinFormat)(ZelEffect* effect, int32_t index, int32_t direction, PinDescriptor* descriptor);
  // 14 [window thread] the property dialog's window handle.
  intptr_t (*getWindowHandle)(ZelEffect* effect);
  int32_t (*op15)(ZelEffect* effect, intptr_t);
  int32_t (*op16)(ZelEffect* effect, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
  int32_t (*op17)(ZelEffect* effect, intptr_t, intptr_t);
  // 18, 19 [window thread, stopped] settings stream through host codes 13 and 14.
  void (*saveSettings)(ZelEffect* effect);
  void (*loadSettings)(ZelEffect* effect);
  // 20, 21 [window thread, not between 131 and 132] the host's rate or block length changed.
  void (*sampleRateChanged)(ZelEffect* effect, int32_t rate, int32_t reserved);
  void (*blockLengthChanged)(ZelEffect* effect, int32_t length, int32_t reserved);
  void (*op22)(ZelEffect* effect, intptr_t, intptr_t, intptr_t);
  int32_t (*op23)(ZelEffect* effect, intptr_t, intptr_t, intptr_t);
  int32_t (*op24)(ZelEffect* effect, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t, intptr_t, intptr_t, intptr_t);
  int32_t (*op25)(ZelEffect* effect, intptr_t, intptr_t, intptr_t, intptr_t);
  void (*op26)(ZelEffect* effect);
};

// The base part every effect starts with.
struct ZelEffect {
  const ZelOperations* operations;
  HostCallback hostCallback;
  uint8_t reserved[12];
  uint8_t flag;  // 0
  int32_t hostValue1;
  int32_t zero1;
  int32_t zero2;
  int32_t hostValue2;
  int32_t two;  // 2
};

// EffectInfo: five 32-bit words.
typedef int32_t EffectInfo[5];

typedef void (*GetInfoEffectFunction)(char* name, int32_t* infoCode, int32_t* info);
typedef ZelEffect* (*LoadEffectFunction)(HostCallback callback, int32_t hostValue1, int32_t hostValue2);

}  // extern "C"

// The codes and fixed values that travel through these types.
#include "core/HostCodes.h"
