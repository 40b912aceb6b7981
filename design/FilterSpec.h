#pragma once
#include <cstdint>

#include "protocol/FilterCodes.h"

// The user's filter specification. Fields are declared in the effect's order
// (f3 before f2); everything else takes the edges as f1, f2, f3, f4, so a
// specification is best written with designated initialisers.
struct FilterSpec {
  double fs = 0.0;
  int32_t family = FamilyCode::Butterworth;
  int32_t responseType = ResponseCode::LowPass;
  double f1 = 1000.0;
  double f3 = 0.0;
  double f2 = 2000.0;
  double f4 = 0.0;
  double apass = 1.0;
  double astop = 80.0;
  int32_t order = 0;
  int32_t orderSetting = 2;

  bool operator==(const FilterSpec&) const = default;
};
