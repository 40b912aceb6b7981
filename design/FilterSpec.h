#pragma once
#include <cstdint>

// Family and response-type codes as the dialog, the settings stream and the
// router use them.
namespace FamilyCode {
constexpr int32_t Butterworth = 12;
constexpr int32_t Chebyshev1 = 13;
constexpr int32_t Chebyshev2 = 14;
constexpr int32_t Elliptic = 15;
}  // namespace FamilyCode

namespace ResponseCode {
constexpr int32_t BandPass = 1;
constexpr int32_t BandStop = 2;
constexpr int32_t HighPass = 3;
constexpr int32_t LowPass = 4;
}  // namespace ResponseCode

// The user's filter specification. Fields are declared in the effect's order
// (f3 before f2); everything else takes the edges as f1, f2, f3, f4.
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
};
