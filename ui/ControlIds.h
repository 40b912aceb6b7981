#pragma once
// Control and resource ids of the editor windows, shared by the dialog
// templates, the dialogs' handlers and the effect instance.
#include <cstdint>

#include "platform/Messages.h"
#include "platform/Types.h"

// Dialog templates.
constexpr int32_t IDD_PROPDIALOG = 1008;
constexpr int32_t IDD_FILTSHAPE = 1000;

// Property dialog (template 1008).
constexpr int32_t IDC_FAMILY = 1000;
constexpr int32_t IDC_RESPONSE = 1001;
constexpr int32_t IDC_F1 = 1002;
constexpr int32_t IDC_STATUS = 1004;
constexpr int32_t IDC_F2 = 1005;
constexpr int32_t IDC_BYPASS = 1006;
constexpr int32_t IDC_F3 = 1007;
constexpr int32_t IDC_F4 = 1008;
constexpr int32_t IDC_ASTOP = 1009;
constexpr int32_t IDC_VIEW = 1010;
constexpr int32_t IDC_APASS = 1011;
constexpr int32_t IDC_SPARE = 1012;
constexpr int32_t IDC_ORDERSETTING = 1013;
constexpr int32_t IDC_HOSTRATE = 1014;
constexpr int32_t IDC_FS = 1015;
constexpr int32_t IDC_ORDER = 1016;
constexpr int32_t IDC_SAVECOEFFS = 1017;
constexpr int32_t IDC_SHAPE = 1018;
constexpr int32_t IDC_PATH = 1019;
constexpr int32_t IDC_GANG12 = 1021;
constexpr int32_t IDC_GANG34 = 1022;

// Family chooser (template 1000).
constexpr int32_t IDC_CLOSE = 1;
constexpr int32_t IDC_BESSEL = 1017;
constexpr int32_t IDC_BUTTERWORTH = 1018;
constexpr int32_t IDC_CHEBY1 = 1019;
constexpr int32_t IDC_CHEBY2 = 1020;
constexpr int32_t IDC_ELLIPTIC = 1021;

// Family pictures shown by the chooser.
constexpr int32_t IDB_BUTTERWORTH = 1001;
constexpr int32_t IDB_ELLIPTIC = 1002;
constexpr int32_t IDB_CHEBY1 = 1003;
constexpr int32_t IDB_CHEBY2 = 1004;

// Posted by a number field to its parent after a commit or a wheel step;
// wParam is the field's control id. WM_APP + 1.
constexpr UINT WM_EDITEXT_CHANGED = WM_APP + 1;
static_assert(WM_EDITEXT_CHANGED == 0x8001);
