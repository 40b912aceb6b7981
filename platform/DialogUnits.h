#pragma once
// The one place that fixes the pixel geometry of dialogs and window frames.
//
// Dialog templates are laid out in dialog units of their font. The template
// font "MS Sans Serif" 8 point (and "MS Shell Dlg" 8 point, which maps to it)
// stands for our dialog font, Liberation Sans at 11 pixels, with the classic
// base units of that font: an average character 6 pixels wide and 13 pixels
// high. A horizontal dialog unit is 1/4 of the base width, a vertical one 1/8
// of the base height; conversions round half away from zero (as MulDiv does).
// Other point sizes scale the base units in proportion (rounded).
//
// Frames are the classic ones: a dialog frame (WS_DLGFRAME, WS_CAPTION or
// DS_MODALFRAME) is 3 pixels on each side, a sizing frame 4, a plain border
// (WS_BORDER alone, WS_EX_STATICEDGE) 1, a sunken client edge
// (WS_EX_CLIENTEDGE) 2; the caption bar below the top frame is 18 pixels high.
// So template 408 x 165 du becomes a client area of 612 x 268 pixels and an
// outer window of 618 x 292 pixels.
#include <cstdint>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

namespace DialogUnits {
constexpr int kBaseUnitX = 6;   // average character width of the template font, pixels
constexpr int kBaseUnitY = 13;  // character height of the template font, pixels
constexpr int kTemplatePointSize = 8;
constexpr const char* kFontFamily = "Liberation Sans";
constexpr double kFontPixelSize = 11.0;  // 8 point at 96 pixels per inch, rounded

constexpr int kDialogFrame = 3;  // each side of a dialog frame
constexpr int kSizingFrame = 4;
constexpr int kBorder = 1;      // WS_BORDER / WS_EX_STATICEDGE
constexpr int kClientEdge = 2;  // WS_EX_CLIENTEDGE
constexpr int kCaptionHeight = 18;
constexpr int kCloseBoxWidth = 16;  // the close box inside the caption bar
constexpr int kCloseBoxHeight = 14;

// Height of a drop-down list's selection field and of each list item.
constexpr int kComboFieldHeight = 21;
constexpr int kListItemHeight = 13;

// Rounds a * b / c half away from zero (c > 0), like the platform's MulDiv.
constexpr int MulDiv(int a, int b, int c) {
  const int64_t p = static_cast<int64_t>(a) * b;
  const int64_t q = p >= 0 ? (p * 2 + c) / (2 * c) : -((-p * 2 + c) / (2 * c));
  return static_cast<int>(q);
}
// Base units of a template font of that point size.
constexpr SIZE BaseUnits(int pointSize) {
  if (pointSize <= 0 || pointSize == kTemplatePointSize) return SIZE{kBaseUnitX, kBaseUnitY};
  return SIZE{MulDiv(kBaseUnitX, pointSize, kTemplatePointSize),
              MulDiv(kBaseUnitY, pointSize, kTemplatePointSize)};
}
constexpr int ToPixelsX(int dialogUnits, int pointSize = kTemplatePointSize) {
  return MulDiv(dialogUnits, BaseUnits(pointSize).cx, 4);
}
constexpr int ToPixelsY(int dialogUnits, int pointSize = kTemplatePointSize) {
  return MulDiv(dialogUnits, BaseUnits(pointSize).cy, 8);
}
}  // namespace DialogUnits

// Base units of the default dialog font: low word 6 (x), high word 13 (y).
LONG GetDialogBaseUnits();

#pragma GCC visibility pop
