#pragma once
// The property dialog's controls that a host reads to show the effect's
// state (the field texts, list selections, boxes, the status label and the
// designed order); the texts the status label shows are in StatusTexts.h.
// Facts of the protocol between the module and every host.
#include <cstdint>

#include "protocol/StatusTexts.h"

namespace DialogControl {
constexpr int32_t Family = 1000;
constexpr int32_t Response = 1001;
constexpr int32_t F1 = 1002;
constexpr int32_t Status = 1004;  // enabled only after a failed design
constexpr int32_t F2 = 1005;
constexpr int32_t Bypass = 1006;
constexpr int32_t F3 = 1007;
constexpr int32_t F4 = 1008;
constexpr int32_t Astop = 1009;
constexpr int32_t View = 1010;
constexpr int32_t Apass = 1011;
constexpr int32_t OrderSetting = 1013;
constexpr int32_t HostRate = 1014;
constexpr int32_t Fs = 1015;
constexpr int32_t Order = 1016;  // the designed order, "%d"
constexpr int32_t SaveCoeffs = 1017;
constexpr int32_t Path = 1019;
constexpr int32_t Gang12 = 1021;
constexpr int32_t Gang34 = 1022;
}  // namespace DialogControl
