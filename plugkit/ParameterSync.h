#pragma once
// How the dialog's settings and the plugin's input parameters stand for
// each other, for a UI that keeps the two in step: the family and response
// type lists as the enumeration parameters' indices, the bypass box as the
// enabled parameter, the numbers as they are.
#include <array>
#include <cstdint>
#include <optional>

#include "hostkit/SettingsRecord.h"
#include "plugkit/Controls.h"

// The input parameters the dialog edits, Family to Enabled.
constexpr Parameter kFirstEditedParameter = Parameter::Family;
constexpr Parameter kLastEditedParameter = Parameter::Enabled;
constexpr bool IsEdited(Parameter p) {
  return IndexOf(p) >= IndexOf(kFirstEditedParameter) && IndexOf(p) <= IndexOf(kLastEditedParameter);
}

struct EditedParameters {
  static constexpr size_t kCount = IndexOf(kLastEditedParameter) - IndexOf(kFirstEditedParameter) + 1;
  std::array<float, kCount> values{};
  // The parameter of each entry, by its position (below kCount).
  static constexpr Parameter At(size_t i) {
    return ParameterAt(IndexOf(kFirstEditedParameter) + static_cast<uint32_t>(i));
  }
  float& operator[](Parameter p) { return values[IndexOf(p) - IndexOf(kFirstEditedParameter)]; }
  float operator[](Parameter p) const { return values[IndexOf(p) - IndexOf(kFirstEditedParameter)]; }
};

// The parameter values for a record. A family or response code that no
// enumeration index names keeps the value of `previous` for that parameter.
EditedParameters ParametersOfRecord(const SettingsRecord& record, const EditedParameters& previous);

// Puts one parameter's value into the record. False, record unchanged, when
// the value names nothing the dialog can show (an enumeration index out of
// range, a NaN enabled state, a parameter the dialog does not edit).
bool ApplyParameterValue(SettingsRecord& record, Parameter parameter, float value);
