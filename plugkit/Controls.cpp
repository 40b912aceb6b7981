/*
 * Turns raw control port values into the specification the module designs from. ToFilterSettings
 * looks up both enumeration ports through CodeOfChoice and yields nothing if either has no code;
 * the other ports only widen from float to double. No state is kept here, so EnabledState's caller
 * passes in the previous one.
 */
#include "plugkit/Controls.h"

#include <array>
#include <cmath>
#include <cstring>

#include "protocol/FilterCodes.h"

namespace {

// The code of the choice nearest to an enumeration port's value.
template <size_t N>
std::optional<int32_t> CodeOfChoice(const std::array<int32_t, N>& codes, float value) {
  // Both bounds are exclusive because lround takes halves away from zero: with four codes, 3.4
  // picks index 3, but 3.5 would give 4, past the end.
  if (!(value > -0.5f && value < static_cast<float>(N) - 0.5f)) return std::nullopt;
  return codes[static_cast<size_t>(std::lround(value))];
}

}  // namespace

bool SameBits(const ControlValues& a, const ControlValues& b) {
  return std::memcmp(a.values.data(), b.values.data(), sizeof(float) * ControlValues::kCount) == 0;
}

ControlValues DefaultControlValues() {
  ControlValues c;
  c[Parameter::Family] = 0.0f;
  c[Parameter::ResponseType] = 0.0f;
  c[Parameter::F1] = 1000.0f;
  c[Parameter::F2] = 2000.0f;
  c[Parameter::F3] = 4000.0f;
  c[Parameter::F4] = 8000.0f;
  c[Parameter::Apass] = 1.0f;
  c[Parameter::Astop] = 80.0f;
  return c;
}

std::optional<int32_t> PortFamilyCode(float value) { return CodeOfChoice(kPortFamilyCodes, value); }

std::optional<int32_t> PortResponseTypeCode(float value) {
  return CodeOfChoice(kPortResponseTypeCodes, value);
}

std::optional<FilterSettings> ToFilterSettings(const ControlValues& c) {
  const auto family = PortFamilyCode(c[Parameter::Family]);
  const auto responseType = PortResponseTypeCode(c[Parameter::ResponseType]);
  if (!family || !responseType) return std::nullopt;
  FilterSettings s;
  s.family = *family;
  s.responseType = *responseType;
  s.f1 = c[Parameter::F1];
  s.f2 = c[Parameter::F2];
  s.f3 = c[Parameter::F3];
  s.f4 = c[Parameter::F4];
  s.apass = c[Parameter::Apass];
  s.astop = c[Parameter::Astop];
  return s;
}

bool EnabledState(float value, bool previous) {
  // NaN > 0 is false, so without this test a NaN would switch the plugin off.
  if (std::isnan(value)) return previous;
  return value > 0.0f;
}
