#pragma once
// The plugin's control values and how they become a filter specification
// for the module. Everything here is plain data and pure functions, so it runs
// on the audio thread (reading and comparing values) as well as on the
// design thread (mapping them to module codes).
#include <array>
#include <cstdint>
#include <optional>

#include "protocol/FilterCodes.h"
#include "plugkit/Parameters.h"

// The design-relevant control inputs, in parameter order from Family to
// Astop, exactly as the host left them (NaN and infinities included).
struct ControlValues {
  static constexpr size_t kCount = IndexOf(Parameter::Astop) - IndexOf(Parameter::Family) + 1;
  std::array<float, kCount> values{};

  float& operator[](Parameter p) { return values[IndexOf(p) - IndexOf(Parameter::Family)]; }
  float operator[](Parameter p) const { return values[IndexOf(p) - IndexOf(Parameter::Family)]; }
};

// Bit-for-bit equality: a NaN equals the same NaN, so a port that holds NaN
// does not ask for a new design on every block. -0 and +0 count as
// different, which at worst costs one redundant design.
bool SameBits(const ControlValues& a, const ControlValues& b);

// The port defaults (the plugin description carries the same values): the
// module's own defaults (Butterworth LowPass, 1000 Hz and 2000 Hz, 1 dB,
// 80 dB) except f3 and f4, which the module starts at 0 and the plugin at
// 4000 Hz and 8000 Hz, so that a host switching to BandPass or BandStop gets
// a valid band at once instead of "Invalid Parameters !!".
ControlValues DefaultControlValues();

// Enumeration ports: the port values of kAllFamilies and kAllTypes, 0 to
// N - 1 (family: Butterworth 0 to Elliptic 3; response type: LowPass 0,
// HighPass 1, BandPass 2, BandStop 3); a value is rounded to the nearest
// one. Anything outside -0.5 < v < N - 0.5 (NaN included) has no code.
std::optional<int32_t> PortFamilyCode(float value);
std::optional<int32_t> PortResponseTypeCode(float value);

// The specification the module designs from.
struct FilterSettings {
  int32_t family = FamilyCode::Butterworth;
  int32_t responseType = ResponseCode::LowPass;
  double f1 = 1000.0, f2 = 2000.0, f3 = 0.0, f4 = 0.0;
  double apass = 1.0, astop = 80.0;
};

// The specification for the control values, or nothing when an enumeration
// port names no family or response type (the plugin then reports invalid
// parameters and keeps the filter it runs). Frequencies and levels pass
// unchanged, NaN and infinities included: the module's validation answers them.
std::optional<FilterSettings> ToFilterSettings(const ControlValues& controls);

// The lv2:toggled rule for the enabled port: above zero is on. NaN keeps
// the previous state.
bool EnabledState(float value, bool previous);

// Design status as the status output port shows it.
enum class DesignStatus : int32_t { Ok = 0, InvalidParameters = 1, Error = 2 };
