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
// [the thread of the operation that sends the code (construction, Start,
// slots 7 to 10 and 18 to 21), or the window thread for the dialog's own
// designs; never from Process]
typedef int32_t (*HostCallback)(ZelEffect* effect, int32_t code, int32_t size, void* data);

// The table of operations, in the host's slot order. Each slot takes the
// effect first; a plain struct of C function pointers, so the layout the host
// relies on never depends on a compiler's virtual tables. Each comment gives
// the slot's number, the thread that may call it and in which state.
// The slots marked "constant" do nothing beyond returning what they say.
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
  // 7 [any thread, any state] sends HostCode::Forward7 and returns its result.
  int32_t (*sendForward7)(ZelEffect* effect);
  // 8 [any thread, any state] sends HostCode::Forward8 and returns its result.
  int32_t (*sendForward8)(ZelEffect* effect);
  // 9 [any thread, any state] sends HostCode::Notify2 with its arguments and returns its result.
  int32_t (*sendNotify2)(ZelEffect* effect, int32_t size, void* data);
  // 10 [any thread, any state] sends HostCode::Notify3 with its arguments and returns its result.
  int32_t (*sendNotify3)(ZelEffect* effect, int32_t size, void* data);
  // 11 [any thread, any state] constant: returns nothing.
  void (*constant11)(ZelEffect* effect, intptr_t, intptr_t, intptr_t);
  // 12 [any thread, any state] constant: 0.
  int32_t (*constant12)(ZelEffect* effect, intptr_t, intptr_t);
  // 13 [any thread] fills a pin's descriptor: 0 for inputs, 1 for outputs 0 and 1, -1 otherwise.
  int32_t (*getPinFormat)(ZelEffect* effect, int32_t index, int32_t direction, PinDescriptor* descriptor);
  // 14 [window thread] the property dialog's window handle.
  intptr_t (*getWindowHandle)(ZelEffect* effect);
  // 15 [any thread, any state] constant: 0.
  int32_t (*constant15)(ZelEffect* effect, intptr_t);
  // 16 [any thread, any state] constant: 1.
  int32_t (*constant16)(ZelEffect* effect, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                        intptr_t);
  // 17 [any thread, any state] constant: 1.
  int32_t (*constant17)(ZelEffect* effect, intptr_t, intptr_t);
  // 18 [window thread, stopped] writes the settings stream through host codes 9 and 13.
  void (*saveSettings)(ZelEffect* effect);
  // 19 [window thread, stopped] reads the settings stream through host codes 8 and 14, then redesigns.
  void (*loadSettings)(ZelEffect* effect);
  // 20 [window thread, not between 131 and 132] the host's rate changed.
  void (*sampleRateChanged)(ZelEffect* effect, int32_t rate, int32_t reserved);
  // 21 [window thread, not between 131 and 132] the host's block length changed.
  void (*blockLengthChanged)(ZelEffect* effect, int32_t length, int32_t reserved);
  // 22 [any thread, any state] constant: returns nothing.
  void (*constant22)(ZelEffect* effect, intptr_t, intptr_t, intptr_t);
  // 23 [any thread, any state] constant: 0.
  int32_t (*constant23)(ZelEffect* effect, intptr_t, intptr_t, intptr_t);
  // 24 [any thread, any state] constant: 0.
  int32_t (*constant24)(ZelEffect* effect, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                        intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
  // 25 [any thread, any state] constant: 0.
  int32_t (*constant25)(ZelEffect* effect, intptr_t, intptr_t, intptr_t, intptr_t);
  // 26 [any thread, any state] constant: returns nothing.
  void (*constant26)(ZelEffect* effect);
};
static_assert(sizeof(ZelOperations) == 26 * sizeof(void*), "26 slots, one function pointer each");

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
#include "protocol/HostCodes.h"
