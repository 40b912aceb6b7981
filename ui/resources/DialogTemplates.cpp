#include "ui/resources/DialogTemplates.h"

#include <array>

#include "platform/Controls.h"
#include "platform/WindowStyles.h"
#include "protocol/FilterCodes.h"
#include "ui/ControlIds.h"

namespace {

constexpr int32_t kNoId = -1;

// Control kinds, each as class and styles. Every control is a visible child
// unless a row takes WS_VISIBLE away.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kNumberField = kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheckBoxTextLeft = kChild | BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP;
constexpr DWORD kPushLikeCheckBox = kChild | BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP;
constexpr DWORD kPushButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kHidden = ~static_cast<DWORD>(WS_VISIBLE);

constexpr DialogItemTemplate Item(const char* className, const char* text, DWORD style, DWORD exStyle,
                                  int16_t x, int16_t y, int16_t cx, int16_t cy, int32_t id) {
  return DialogItemTemplate{className, text, style, exStyle, x, y, cx, cy, id};
}

// Property dialog, in template order (which is also the tab order). The left
// part (x below 180) holds what the user edits; from x 190 on is the plot
// area, which the dialog hides at start by narrowing itself.
constexpr std::array kPropDialogItems{
    Item("COMBOBOX", "", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 12, 16, 68, 61, IDC_FAMILY),
    Item("COMBOBOX", "", kChild | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, 106, 16, 68, 52,
         IDC_RESPONSE),
    Item("BUTTON", "Filter Options", kGroupBox, WS_EX_TRANSPARENT, 7, 37, 172, 100, kNoId),
    Item("EDIT", "", kNumberField, 0, 36, 49, 44, 13, IDC_F1),
    Item("EDIT", "", kNumberField, 0, 107, 48, 44, 13, IDC_F2),
    Item("EDIT", "", kNumberField, 0, 36, 65, 44, 13, IDC_F3),
    Item("EDIT", "", kNumberField, 0, 107, 64, 44, 13, IDC_F4),
    Item("EDIT", "", kNumberField, 0, 52, 81, 28, 13, IDC_ASTOP),
    Item("EDIT", "", kNumberField, 0, 107, 80, 28, 13, IDC_APASS),
    Item("BUTTON", "gang", kPushLikeCheckBox, 0, 83, 48, 21, 13, IDC_GANG12),
    Item("BUTTON", "gang", kPushLikeCheckBox, 0, 83, 64, 21, 13, IDC_GANG34),
    Item("BUTTON", "Tarvex fs", kCheckBoxTextLeft, 0, 82, 122, 50, 13, IDC_HOSTRATE),
    Item("BUTTON", "bypass", kCheckBoxTextLeft, 0, 9, 146, 38, 10, IDC_BYPASS),
    Item("BUTTON", "Path", kPushButton, 0, 59, 146, 21, 11, IDC_PATH),
    Item("BUTTON", "save coeffs", kCheckBoxTextLeft, 0, 82, 146, 51, 10, IDC_SAVECOEFFS),
    Item("BUTTON", "View", kPushButton, 0, 146, 146, 28, 11, IDC_VIEW),
    Item("BUTTON", "?", kPushButton, 0, 86, 16, 15, 12, IDC_SHAPE),
    Item("EDIT", "", kNumberField& kHidden, 0, 352, 145, 28, 13, IDC_ORDERSETTING),
    Item("EDIT", "", kNumberField | WS_DISABLED, 0, 136, 121, 40, 13, IDC_FS),
    Item("BUTTON", "", kGroupBox, 0, 7, 7, 172, 27, kNoId),
    Item("STATIC", "f1", kLabel, 0, 16, 50, 11, 14, kNoId),
    Item("STATIC", "f3", kLabel, 0, 16, 67, 11, 14, kNoId),
    Item("STATIC", "f2", kLabel, 0, 161, 50, 8, 14, kNoId),
    Item("STATIC", "f4", kLabel, 0, 161, 67, 8, 14, kNoId),
    Item("STATIC", "Apass", kLabel, 0, 150, 82, 19, 9, kNoId),
    Item("STATIC", "Astop", kLabel, 0, 16, 83, 22, 9, kNoId),
    Item("EDIT", "", kNumberField& kHidden, 0, 276, 145, 28, 13, IDC_SPARE),
    Item("STATIC", "Astop2", kLabel& kHidden, 0, 256, 149, 24, 9, kNoId),
    Item("STATIC", StatusText::InvalidParameters, kLabel | SS_SUNKEN | SS_CENTERIMAGE, 0, 11, 121, 67, 13,
         IDC_STATUS),
    Item("BUTTON", "", kGroupBox, WS_EX_TRANSPARENT, 190, 7, 210, 131, kNoId),
    Item("STATIC", "order", kLabel& kHidden, 0, 316, 146, 22, 9, kNoId),
    Item("EDIT", "", kNumberField | WS_DISABLED, 0, 107, 96, 28, 13, IDC_ORDER),
    Item("STATIC", "Order", kChild | SS_RIGHT, 0, 142, 97, 27, 9, kNoId),
    Item("BUTTON", "", kGroupBox, WS_EX_TRANSPARENT, 55, 139, 82, 20, kNoId),
    Item("BUTTON", "", kGroupBox, WS_EX_TRANSPARENT, 141, 139, 38, 20, kNoId),
    Item("BUTTON", "", kGroupBox, WS_EX_TRANSPARENT, 7, 139, 44, 20, kNoId),
};

// Family chooser: the picture on the left, one radio button per family on
// the right. "Bessel" and "Close" are present but hidden.
// The families' buttons follow in the order of their codes, one row of 11
// units each below "Bessel".
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr int16_t kRadioX = 166, kRadioRow = 11, kFirstFamilyY = 18;
constexpr std::array kFiltShapeHead{
    Item("BUTTON", "Close", (kChild | BS_DEFPUSHBUTTON | WS_TABSTOP) & kHidden, 0, 190, 97, 30, 14,
         IDC_CLOSE),
    Item("BUTTON", "", kGroupBox, 0, 7, 3, 154, 108, kNoId),
    Item("BUTTON", "Bessel", (kRadio | WS_GROUP | WS_TABSTOP) & kHidden, 0, kRadioX,
         kFirstFamilyY - kRadioRow, 51, kRadioRow, IDC_BESSEL),
};
constexpr auto kFiltShapeItems = [] {
  std::array<DialogItemTemplate, kFiltShapeHead.size() + kAllFamilies.size()> items{};
  size_t i = 0;
  for (const DialogItemTemplate& item : kFiltShapeHead) items[i++] = item;
  int16_t y = kFirstFamilyY;
  for (const FamilyEntry& family : kAllFamilies) {
    items[i++] = Item("BUTTON", family.displayName, kRadio, 0, kRadioX, y, family.chooserWidth, kRadioRow,
                      family.chooserButton);
    y = static_cast<int16_t>(y + kRadioRow);
  }
  return items;
}();

// Both dialogs: pop-up with caption, close box and modal frame, created
// hidden (no WS_VISIBLE); the host or the "?" button shows them.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr std::array kTemplates{
    DialogTemplate{IDD_PROPDIALOG, "Finestra di dialogo", kDialogStyle, 0, 0, 0, 408, 165, "MS Sans Serif", 8,
                   kPropDialogItems},
    DialogTemplate{IDD_FILTSHAPE, "Dialog", kDialogStyle, 0, 0, 0, 227, 118, "MS Shell Dlg", 8,
                   kFiltShapeItems},
};

}  // namespace

std::span<const DialogTemplate> DialogTemplates() { return kTemplates; }
