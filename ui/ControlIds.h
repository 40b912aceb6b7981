#pragma once
// Control and resource ids of the editor windows, shared by the dialog
// templates, the dialogs' handlers and the effect instance.
#include <cstdint>

#include "protocol/DialogControls.h"
#include "protocol/FilterCodes.h"
#include "platform/Messages.h"
#include "platform/Types.h"

// Dialog templates.
constexpr int32_t IDD_PROPDIALOG = 1008;
constexpr int32_t IDD_FILTSHAPE = 1000;

// Property dialog (template 1008); the ids a host reads are the protocol's.
constexpr int32_t IDC_FAMILY = DialogControl::Family;
constexpr int32_t IDC_RESPONSE = DialogControl::Response;
constexpr int32_t IDC_F1 = DialogControl::F1;
constexpr int32_t IDC_STATUS = DialogControl::Status;
constexpr int32_t IDC_F2 = DialogControl::F2;
constexpr int32_t IDC_BYPASS = DialogControl::Bypass;
constexpr int32_t IDC_F3 = DialogControl::F3;
constexpr int32_t IDC_F4 = DialogControl::F4;
constexpr int32_t IDC_ASTOP = DialogControl::Astop;
constexpr int32_t IDC_VIEW = DialogControl::View;
constexpr int32_t IDC_APASS = DialogControl::Apass;
constexpr int32_t IDC_SPARE = 1012;
constexpr int32_t IDC_ORDERSETTING = DialogControl::OrderSetting;
constexpr int32_t IDC_HOSTRATE = DialogControl::HostRate;
constexpr int32_t IDC_FS = DialogControl::Fs;
constexpr int32_t IDC_ORDER = DialogControl::Order;
constexpr int32_t IDC_SAVECOEFFS = DialogControl::SaveCoeffs;
constexpr int32_t IDC_SHAPE = 1018;
constexpr int32_t IDC_PATH = DialogControl::Path;
constexpr int32_t IDC_GANG12 = DialogControl::Gang12;
constexpr int32_t IDC_GANG34 = DialogControl::Gang34;

// Family chooser (template 1000).
constexpr int32_t IDC_CLOSE = 1;
constexpr int32_t IDC_BESSEL = 1017;
// The families' radio buttons and pictures are rows of kAllFamilies; these
// names are for the code and the tests that mean one of them.
constexpr int32_t IDC_BUTTERWORTH = FindCode(kAllFamilies, FamilyCode::Butterworth)->chooserButton;
constexpr int32_t IDC_CHEBY1 = FindCode(kAllFamilies, FamilyCode::Chebyshev1)->chooserButton;
constexpr int32_t IDC_CHEBY2 = FindCode(kAllFamilies, FamilyCode::Chebyshev2)->chooserButton;
constexpr int32_t IDC_ELLIPTIC = FindCode(kAllFamilies, FamilyCode::Elliptic)->chooserButton;

// Family pictures shown by the chooser.
constexpr int32_t IDB_BUTTERWORTH = FindCode(kAllFamilies, FamilyCode::Butterworth)->picture;
constexpr int32_t IDB_ELLIPTIC = FindCode(kAllFamilies, FamilyCode::Elliptic)->picture;
constexpr int32_t IDB_CHEBY1 = FindCode(kAllFamilies, FamilyCode::Chebyshev1)->picture;
constexpr int32_t IDB_CHEBY2 = FindCode(kAllFamilies, FamilyCode::Chebyshev2)->picture;

// Posted by a number field to its parent after a commit or a wheel step;
// wParam is the field's control id. WM_APP + 1.
constexpr UINT WM_EDITEXT_CHANGED = WM_APP + 1;
static_assert(WM_EDITEXT_CHANGED == 0x8001);
