/*
 * Converts between a settings record and the edited parameters, one whole record at a time in one
 * direction and one parameter at a time in the other. Family and response type go through lookups
 * both ways, since the record holds module codes and the parameters hold choice indices. The
 * enabled parameter is the inverse of the record's bypass field.
 */
#include "plugkit/ParameterSync.h"

#include <cmath>

#include "protocol/FilterCodes.h"

namespace {

// The enumeration value of a module code, or the parameter's previous value
// for a code outside the table.
template <typename Table>
float PortValueOr(const Table& table, int32_t code, float previous) {
  const int32_t value = PortValueOf(table, code);
  // Index 0 is a real choice, so only a negative result falls back to the previous value.
  return value < 0 ? previous : static_cast<float>(value);
}

}  // namespace

EditedParameters ParametersOfRecord(const SettingsRecord& record, const EditedParameters& previous) {
  EditedParameters values = previous;
  values[Parameter::Family] = PortValueOr(kAllFamilies, record.family, previous[Parameter::Family]);
  values[Parameter::ResponseType] =
      PortValueOr(kAllTypes, record.responseType, previous[Parameter::ResponseType]);
  values[Parameter::F1] = static_cast<float>(record.f1);
  values[Parameter::F2] = static_cast<float>(record.f2);
  values[Parameter::F3] = static_cast<float>(record.f3);
  values[Parameter::F4] = static_cast<float>(record.f4);
  values[Parameter::Apass] = static_cast<float>(record.apass);
  values[Parameter::Astop] = static_cast<float>(record.astop);
  // Only exactly 1 counts as bypassed: 1 gives 0.0, while 0 or 2 gives 1.0.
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
      // Numbers are stored without a range check; true means stored, not that a filter can be
      // designed from them.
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
      // NaN is refused before the state is worked out, so the bypass field keeps its setting.
      if (std::isnan(value)) return false;
      record.bypass = EnabledState(value, true) ? 0 : 1;
      return true;
    // The output parameters, Order and Status, end here.
    default:
      return false;
  }
}
