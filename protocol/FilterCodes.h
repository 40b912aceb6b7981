#pragma once
// Family and response-type codes, as the dialog's lists, the settings stream
// and the design router use them, and the names the dialog's lists show for
// them. Facts of the protocol between the module and every host; no
// dependencies.
#include <cstdint>

namespace FamilyCode {
constexpr int32_t Butterworth = 12;
constexpr int32_t Chebyshev1 = 13;
constexpr int32_t Chebyshev2 = 14;
constexpr int32_t Elliptic = 15;
constexpr int32_t First = Butterworth;
constexpr int32_t Count = 4;
}  // namespace FamilyCode

namespace ResponseCode {
constexpr int32_t BandPass = 1;
constexpr int32_t BandStop = 2;
constexpr int32_t HighPass = 3;
constexpr int32_t LowPass = 4;
constexpr int32_t First = BandPass;
constexpr int32_t Count = 4;
}  // namespace ResponseCode

// BandPass and BandStop use all four edges; LowPass and HighPass f1 and f2.
constexpr bool UsesFourEdges(int32_t responseType) { return responseType < ResponseCode::HighPass; }

// The family list's text for a code, or "unknown".
constexpr const char* FamilyName(int32_t code) {
  switch (code) {
    case FamilyCode::Butterworth:
      return "Butterworth";
    case FamilyCode::Chebyshev1:
      return "Chebyshev I";
    case FamilyCode::Chebyshev2:
      return "Chebyshev II";
    case FamilyCode::Elliptic:
      return "Elliptic";
    default:
      return "unknown";
  }
}

// The response list's text for a code, or "unknown".
constexpr const char* ResponseTypeName(int32_t code) {
  switch (code) {
    case ResponseCode::BandPass:
      return "BandPass";
    case ResponseCode::BandStop:
      return "BandStop";
    case ResponseCode::HighPass:
      return "HighPass";
    case ResponseCode::LowPass:
      return "LowPass";
    default:
      return "unknown";
  }
}
