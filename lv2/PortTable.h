#pragma once
// The plugins' ports as their description names them: indices, symbols and
// the order of the enumeration ports' choices. Plain constants, so a program
// that writes LV2 presets (tarvex-host) uses the same facts as the plugin;
// a test holds them against the Turtle description.
#include <array>
#include <cstdint>

#include "protocol/FilterCodes.h"

namespace Port {
enum : uint32_t {
  AudioIn = 0,
  AudioOut = 1,
  Family = 2,
  ResponseType = 3,
  F1 = 4,
  F2 = 5,
  F3 = 6,
  F4 = 7,
  Apass = 8,
  Astop = 9,
  Enabled = 10,
  Order = 11,
  Status = 12,
  // The stereo plugin's right channel; its ports 0 and 1 are the left one.
  AudioInRight = 13,
  AudioOutRight = 14,
};
// The host's lv2:freeWheeling port, after the audio ports: 13 in the mono
// plugin, 15 in the stereo one (after its right channel).
constexpr uint32_t Freewheel(uint32_t channels) { return channels > 1 ? 15 : 13; }
constexpr const char* kFreewheelSymbol = "freewheel";
}  // namespace Port

// The atom ports an open UI uses (control in, notify out), the last of each
// plugin: 14 and 15 in the mono plugin, 16 and 17 in the stereo one.
constexpr uint32_t TapControlPort(uint32_t channels) { return Port::Freewheel(channels) + 1; }
constexpr uint32_t TapNotifyPort(uint32_t channels) { return TapControlPort(channels) + 1; }
constexpr const char* kTapControlSymbol = "control";
constexpr const char* kTapNotifySymbol = "notify";

// The symbols of the control ports, by index from Port::Family to
// Port::Status (the same in both plugins).
constexpr std::array<const char*, Port::Status - Port::Family + 1> kControlPortSymbols = {
    "family", "type", "f1", "f2", "f3", "f4", "apass", "astop", "enabled", "order", "status"};

constexpr const char* ControlPortSymbol(uint32_t port) { return kControlPortSymbols[port - Port::Family]; }

// The module's codes in the order of the enumeration ports' choices 0, 1, ...
constexpr auto kPortFamilyCodes = CodesOf(InPortOrder(kAllFamilies));
constexpr auto kPortResponseTypeCodes = CodesOf(InPortOrder(kAllTypes));
