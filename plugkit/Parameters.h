#pragma once
// The plugin's parameters, whatever the plugin format: which control is
// which setting of the module, in the order a format numbers its controls
// (the LV2 plugin's control ports are these, in this order), the symbol each
// is saved and automated under, and the order of the enumeration
// parameters' choices. Plain constants, so a program that writes presets
// (tarvex-host) uses the same facts as the plugin.
#include <array>
#include <cstdint>

#include "protocol/FilterCodes.h"

enum class Parameter : uint32_t {
  Family,
  ResponseType,
  F1,
  F2,
  F3,
  F4,
  Apass,
  Astop,
  Enabled,
  // Outputs: what the design gave.
  Order,
  Status,
};
constexpr uint32_t kParameterCount = 11;

constexpr uint32_t IndexOf(Parameter parameter) { return static_cast<uint32_t>(parameter); }
// The parameter at `index` (below kParameterCount).
constexpr Parameter ParameterAt(uint32_t index) { return static_cast<Parameter>(index); }

// The symbols of the parameters, in their order.
constexpr std::array<const char*, kParameterCount> kParameterSymbols = {
    "family", "type", "f1", "f2", "f3", "f4", "apass", "astop", "enabled", "order", "status"};
static_assert(IndexOf(Parameter::Status) + 1 == kParameterCount);

constexpr const char* ParameterSymbol(Parameter parameter) { return kParameterSymbols[IndexOf(parameter)]; }

// The module's codes in the order of the enumeration parameters' choices 0, 1, ...
constexpr auto kPortFamilyCodes = CodesOf(InPortOrder(kAllFamilies));
constexpr auto kPortResponseTypeCodes = CodesOf(InPortOrder(kAllTypes));
