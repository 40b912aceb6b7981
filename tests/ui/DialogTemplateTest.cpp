// The module's dialog templates as the platform finds them.
#include <gtest/gtest.h>

#include <string>

#include "platform/Controls.h"
#include "platform/Resources.h"
#include "platform/WindowStyles.h"
#include "ui/ControlIds.h"
#include "ui/resources/ModuleResources.h"

namespace {

// Looks up the module's dialog templates by handle and id and compares their window data and
// controls with tables of expected values, without creating a window. FindItem fetches a control
// by id, and each table row is an ItemCase that is checked under a trace naming the control.
// Positions and sizes are in dialog units, so they do not depend on the pixel size of the font.
// The last test covers the registration of the module and the pictures that belong to the filter
// families.
const DialogItemTemplate* FindItem(const DialogTemplate& dialog, int32_t id) {
  for (const DialogItemTemplate& item : dialog.items)
    if (item.id == id) return &item;
  // An id that is not in the template gives null, so callers assert the result before they read
  // through it.
  return nullptr;
}

// One expected control, shared by both template tests. kind holds bits that must be present and
// says nothing about other bits, so a row with kind 0 makes no demand on the style.
struct ItemCase {
  int32_t id;
  const char* className;
  const char* text;
  int16_t x, y, cx, cy;
  DWORD kind;  // the style bits that make the control what it is
  bool visible;
  bool disabled;
};

TEST(PropDialogTemplate, HasTheWindowOfTheEditor) {
  const DialogTemplate* t = FindDialogTemplate(VirelanceModule(), IDD_PROPDIALOG);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->caption, "Finestra di dialogo");
  EXPECT_EQ(t->cx, 408);
  EXPECT_EQ(t->cy, 165);
  EXPECT_STREQ(t->fontName, "MS Sans Serif");
  EXPECT_EQ(t->pointSize, 8);
  const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  // Masking first ignores further style bits, while the comparison with the whole mask requires
  // all four.
  EXPECT_EQ(t->style & frame, frame);
  // The template leaves the window hidden, so creating the dialog does not show it; that takes a
  // separate ShowWindow.
  EXPECT_EQ(t->style & WS_VISIBLE, 0u);
  EXPECT_EQ(t->items.size(), 36u);
  int transparentFrames = 0;
  for (const DialogItemTemplate& item : t->items) {
    if ((item.exStyle & WS_EX_TRANSPARENT) != 0) {
      ++transparentFrames;
      // The button kind is a number in the low bits and not a set of flags, so it has to be masked
      // out before comparing. Every transparent item must be a group box.
      EXPECT_EQ(item.style & BS_TYPEMASK, BS_GROUPBOX);
    }
  }
  EXPECT_EQ(transparentFrames, 5);
}

TEST(PropDialogTemplate, ControlsHaveTheirKindsAndPlaces) {
  const DialogTemplate* t = FindDialogTemplate(VirelanceModule(), IDD_PROPDIALOG);
  ASSERT_NE(t, nullptr);
  // The last two columns are the state in the template, not in the running dialog. IDC_F3, IDC_F4
  // and IDC_SPARE are enabled here, and the dialog disables them itself when it starts with
  // LowPass. IDC_SPARE and IDC_ORDERSETTING are hidden by the template.
  const ItemCase cases[] = {
      {IDC_FAMILY, "COMBOBOX", "", 12, 16, 68, 61, CBS_DROPDOWNLIST | WS_VSCROLL, true, false},
      {IDC_RESPONSE, "COMBOBOX", "", 106, 16, 68, 52, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, true, false},
      {IDC_F1, "EDIT", "", 36, 49, 44, 13, 0, true, false},
      {IDC_F2, "EDIT", "", 107, 48, 44, 13, 0, true, false},
      {IDC_F3, "EDIT", "", 36, 65, 44, 13, 0, true, false},
      {IDC_F4, "EDIT", "", 107, 64, 44, 13, 0, true, false},
      {IDC_ASTOP, "EDIT", "", 52, 81, 28, 13, 0, true, false},
      {IDC_APASS, "EDIT", "", 107, 80, 28, 13, 0, true, false},
      {IDC_GANG12, "BUTTON", "gang", 83, 48, 21, 13, BS_AUTOCHECKBOX | BS_PUSHLIKE, true, false},
      {IDC_GANG34, "BUTTON", "gang", 83, 64, 21, 13, BS_AUTOCHECKBOX | BS_PUSHLIKE, true, false},
      {IDC_HOSTRATE, "BUTTON", "Tarvex fs", 82, 122, 50, 13, BS_AUTOCHECKBOX | BS_LEFTTEXT, true, false},
      {IDC_BYPASS, "BUTTON", "bypass", 9, 146, 38, 10, BS_AUTOCHECKBOX | BS_LEFTTEXT, true, false},
      {IDC_PATH, "BUTTON", "Path", 59, 146, 21, 11, BS_PUSHBUTTON, true, false},
      {IDC_SAVECOEFFS, "BUTTON", "save coeffs", 82, 146, 51, 10, BS_AUTOCHECKBOX | BS_LEFTTEXT, true, false},
      {IDC_VIEW, "BUTTON", "View", 146, 146, 28, 11, BS_PUSHBUTTON, true, false},
      {IDC_SHAPE, "BUTTON", "?", 86, 16, 15, 12, BS_PUSHBUTTON, true, false},
      {IDC_ORDERSETTING, "EDIT", "", 352, 145, 28, 13, 0, false, false},
      {IDC_FS, "EDIT", "", 136, 121, 40, 13, 0, true, true},
      {IDC_SPARE, "EDIT", "", 276, 145, 28, 13, 0, false, false},
      {IDC_STATUS, "STATIC", "Invalid Parameters !!", 11, 121, 67, 13, SS_SUNKEN | SS_CENTERIMAGE, true,
       false},
      {IDC_ORDER, "EDIT", "", 107, 96, 28, 13, 0, true, true},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "control " << c.id);
    const DialogItemTemplate* item = FindItem(*t, c.id);
    // Stops the test at a missing control, because the checks below read through the pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->className, c.className);
    EXPECT_STREQ(item->text, c.text);
    EXPECT_EQ(item->x, c.x);
    EXPECT_EQ(item->y, c.y);
    EXPECT_EQ(item->cx, c.cx);
    EXPECT_EQ(item->cy, c.cy);
    // Tests that the listed bits are contained in the style, so extra bits such as WS_TABSTOP do
    // not fail a row.
    EXPECT_EQ(item->style & c.kind, c.kind);
    // The comparison with zero turns the masked bit into a bool that can be set against the
    // table's column.
    EXPECT_EQ((item->style & WS_VISIBLE) != 0, c.visible);
    EXPECT_EQ((item->style & WS_DISABLED) != 0, c.disabled);
    EXPECT_NE(item->style & WS_CHILD, 0u);
  }
  // The family list is not sorted, so its index follows the code.
  EXPECT_EQ(FindItem(*t, IDC_FAMILY)->style & CBS_SORT, 0u);
}

TEST(FiltShapeTemplate, HasTheChooserWindow) {
  const DialogTemplate* t = FindDialogTemplate(VirelanceModule(), IDD_FILTSHAPE);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->caption, "Dialog");
  EXPECT_EQ(t->cx, 227);
  EXPECT_EQ(t->cy, 118);
  EXPECT_STREQ(t->fontName, "MS Shell Dlg");
  EXPECT_EQ(t->pointSize, 8);
  EXPECT_EQ(t->style & WS_VISIBLE, 0u);
  // The count covers all seven items, while the table below describes the six buttons that have a
  // row.
  ASSERT_EQ(t->items.size(), 7u);
  // WS_GROUP on the Bessel row opens the radio group, even though that button is hidden. The four
  // visible radio buttons carry the same names as the entries of the dialog's family list.
  const ItemCase cases[] = {
      {IDC_CLOSE, "BUTTON", "Close", 190, 97, 30, 14, BS_DEFPUSHBUTTON, false, false},
      {IDC_BESSEL, "BUTTON", "Bessel", 166, 7, 51, 11, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, false,
       false},
      {IDC_BUTTERWORTH, "BUTTON", "Butterworth", 166, 18, 51, 11, BS_AUTORADIOBUTTON, true, false},
      {IDC_CHEBY1, "BUTTON", "Chebyshev I", 166, 29, 54, 11, BS_AUTORADIOBUTTON, true, false},
      {IDC_CHEBY2, "BUTTON", "Chebyshev II", 166, 40, 56, 11, BS_AUTORADIOBUTTON, true, false},
      {IDC_ELLIPTIC, "BUTTON", "Elliptic", 166, 51, 56, 11, BS_AUTORADIOBUTTON, true, false},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "control " << c.id);
    const DialogItemTemplate* item = FindItem(*t, c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, c.text);
    EXPECT_EQ(item->x, c.x);
    EXPECT_EQ(item->y, c.y);
    EXPECT_EQ(item->cx, c.cx);
    EXPECT_EQ(item->cy, c.cy);
    // The type is compared exactly because containment alone is too weak for it:
    // BS_AUTORADIOBUTTON is 9 and contains the bit of BS_DEFPUSHBUTTON, which is 1. The next check
    // then covers flags such as WS_GROUP.
    EXPECT_EQ(item->style & BS_TYPEMASK, c.kind & BS_TYPEMASK);
    EXPECT_EQ(item->style & c.kind, c.kind);
    EXPECT_EQ((item->style & WS_VISIBLE) != 0, c.visible);
  }
}

TEST(ModuleResources, RegisteredOnceWithThePictures) {
  const HINSTANCE module = VirelanceModule();
  // A second call must return the same handle, so the resources are registered once however often
  // the module is asked for.
  EXPECT_EQ(VirelanceModule(), module);
  // Walks the table of families itself, so a family added there without a picture of 230 by 169
  // fails here.
  for (const FamilyEntry& family : kAllFamilies) {
    const BitmapResource* picture = FindBitmapResource(module, family.picture);
    ASSERT_NE(picture, nullptr) << family.displayName;
    EXPECT_EQ(picture->width, 230);
    EXPECT_EQ(picture->height, 169);
  }
  // Not the host's: without the module's handle or context nothing is found.
  EXPECT_EQ(FindDialogTemplate(nullptr, IDD_PROPDIALOG), nullptr);
}

}  // namespace
