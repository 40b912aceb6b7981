#include "plugkit/ParameterSync.h"

#include <cmath>

namespace {

// The enumeration index of a module code, through the parameter's own code
// table.
template <typename CodeOf>
std::optional<float> IndexOfCode(int32_t code, CodeOf codeOf) {
  for (int index = 0; index < 4; ++index)
    if (codeOf(static_cast<float>(index)) == code) return static_cast<float>(index);
  return std::nullopt;
}

}  // namespace

EditedParameters ParametersOfRecord(const SettingsRecord& record, const EditedParameters& previous) {
  EditedParameters values = previous;
  values[Parameter::Family] =
      IndexOfCode(record.family, PortFamilyCode).value_or(previous[Parameter::Family]);
  values[Parameter::ResponseType] =
      IndexOfCode(record.responseType, PortResponseTypeCode).value_or(previous[Parameter::ResponseType]);
  values[Parameter::F1] = static_cast<float>(record.f1);
  values[Parameter::F2] = static_cast<float>(record.f2);
  values[Parameter::F3] = static_cast<float>(record.f3);
  values[Parameter::F4] = static_cast<float>(record.f4);
  values[Parameter::Apass] = static_cast<float>(record.apass);
  values[Parameter::Astop] = static_cast<float>(record.astop);
  values[Parameter::Enabled] = record.bypass == 1 ? 0.0f : 1.0f;
  return values;
}

bool ApplyParameterValue(SettingsRecord& record, Parameter parameter, float value) {
  switch (parameter) {
    case Parameter::Family:
      if (const auto code = PortFamilyCode(value)) {
        record.family = *code;
        return true;
      }
      return false;
    case Parameter::ResponseType:
      if (const auto code = PortResponseTypeCode(value)) {
        record.responseType = *code;
        return true;
      }
      return false;
    case Parameter::F1:
      record.f1 = value;
      return true;
    case Parameter::F2:
      record.f2 = value;
      return true;
    case Parameter::F3:
      record.f3 = value;
      return true;
    case Parameter::F4:
      record.f4 = value;
      return true;
    case Parameter::Apass:
      record.apass = value;
      return true;
    case Parameter::Astop:
      record.astop = value;
      return true;
    case Parameter::Enabled:
      if (std::isnan(value)) return false;
      record.bypass = EnabledState(value, true) ? 0 : 1;
      return true;
    default:
      return false;
  }
}
