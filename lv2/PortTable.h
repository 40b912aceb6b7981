#pragma once
// The LV2 plugins' ports as their description numbers them: the audio
// ports, the parameters' control ports, the host's freewheel port and the
// atom ports of an open UI. Plain constants, so a program that writes LV2
// presets (tarvex-host) uses the same facts as the plugin; a test holds them
// against the Turtle description. Hosts and saved sessions know the ports
// by these indices: they never change.
#include <cstdint>
#include <optional>

#include "plugkit/Parameters.h"

// The parameters' control ports, in the parameters' order, after the left
// channel's audio ports (the same in both plugins).
constexpr uint32_t kFirstControlPort = 2;
constexpr uint32_t PortOf(Parameter parameter) { return kFirstControlPort + IndexOf(parameter); }
// The parameter of a control port (Port::Family to Port::Status).
constexpr Parameter ControlParameter(uint32_t port) { return ParameterAt(port - kFirstControlPort); }
// The parameter of a port; nothing for the ports that are no parameter's.
constexpr std::optional<Parameter> ParameterOfPort(uint32_t port) {
  if (port < kFirstControlPort || port - kFirstControlPort >= kParameterCount) return std::nullopt;
  return ParameterAt(port - kFirstControlPort);
}

namespace Port {
enum : uint32_t {
  AudioIn = 0,
  AudioOut = 1,
  Family = PortOf(Parameter::Family),
  ResponseType = PortOf(Parameter::ResponseType),
  F1 = PortOf(Parameter::F1),
  F2 = PortOf(Parameter::F2),
  F3 = PortOf(Parameter::F3),
  F4 = PortOf(Parameter::F4),
  Apass = PortOf(Parameter::Apass),
  Astop = PortOf(Parameter::Astop),
  Enabled = PortOf(Parameter::Enabled),
  Order = PortOf(Parameter::Order),
  Status = PortOf(Parameter::Status),
  // The stereo plugin's right channel; its ports 0 and 1 are the left one.
  AudioInRight = 13,
  AudioOutRight = 14,
};
static_assert(Family == 2 && Astop == 9 && Enabled == 10 && Status == 12 && AudioInRight == Status + 1);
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

// The symbol of a control port (Port::Family to Port::Status): its
// parameter's.
constexpr const char* ControlPortSymbol(uint32_t port) { return kParameterSymbols[port - kFirstControlPort]; }
