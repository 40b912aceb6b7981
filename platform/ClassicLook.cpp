#include "platform/ClassicLook.h"

#include <cmath>
#include <numbers>

#include "platform/DialogUnits.h"
#include "platform/SysColors.h"

namespace ClassicLook {

namespace {

void SetColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

void HLine(cairo_t* cr, int x, int y, int w, int sysColor) { FillSys(cr, x, y, w, 1, sysColor); }
void VLine(cairo_t* cr, int x, int y, int h, int sysColor) { FillSys(cr, x, y, 1, h, sysColor); }

// One ring of a box: top/left in one colour, bottom/right in another.
void Ring(cairo_t* cr, int x, int y, int w, int h, int topLeft, int bottomRight) {
  if (w <= 0 || h <= 0) return;
  HLine(cr, x, y, w - 1, topLeft);
  VLine(cr, x, y, h - 1, topLeft);
  HLine(cr, x, y + h - 1, w, bottomRight);
  VLine(cr, x + w - 1, y, h, bottomRight);
}

void SelectFont(cairo_t* cr) {
  cairo_select_font_face(cr, DialogUnits::kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, DialogUnits::kFontPixelSize);
}

}  // namespace

void Fill(cairo_t* cr, int x, int y, int w, int h, COLORREF color) {
  if (w <= 0 || h <= 0) return;
  SetColor(cr, color);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void FillSys(cairo_t* cr, int x, int y, int w, int h, int sysColor) {
  Fill(cr, x, y, w, h, GetSysColor(sysColor));
}

void RaisedEdge(cairo_t* cr, int x, int y, int w, int h) {
  Ring(cr, x, y, w, h, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  Ring(cr, x + 1, y + 1, w - 2, h - 2, COLOR_3DLIGHT, COLOR_BTNSHADOW);
}

void SunkenEdge(cairo_t* cr, int x, int y, int w, int h) {
  Ring(cr, x, y, w, h, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  Ring(cr, x + 1, y + 1, w - 2, h - 2, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void PushedEdge(cairo_t* cr, int x, int y, int w, int h) {
  Ring(cr, x, y, w, h, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
  Ring(cr, x + 1, y + 1, w - 2, h - 2, COLOR_BTNSHADOW, COLOR_3DLIGHT);
}

void StaticEdge(cairo_t* cr, int x, int y, int w, int h) {
  Ring(cr, x, y, w, h, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

void EtchedFrame(cairo_t* cr, int x, int y, int w, int h) {
  if (w < 2 || h < 2) return;
  // Shadow rectangle, then the highlight one pixel lower right.
  HLine(cr, x, y, w - 1, COLOR_BTNSHADOW);
  VLine(cr, x, y, h - 1, COLOR_BTNSHADOW);
  HLine(cr, x, y + h - 2, w - 1, COLOR_BTNSHADOW);
  VLine(cr, x + w - 2, y, h - 1, COLOR_BTNSHADOW);
  HLine(cr, x + 1, y + 1, w - 3, COLOR_BTNHIGHLIGHT);
  VLine(cr, x + 1, y + 1, h - 3, COLOR_BTNHIGHLIGHT);
  HLine(cr, x, y + h - 1, w, COLOR_BTNHIGHLIGHT);
  VLine(cr, x + w - 1, y, h, COLOR_BTNHIGHLIGHT);
}

int TextWidth(cairo_t* cr, const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  cairo_save(cr);
  SelectFont(cr);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  cairo_restore(cr);
  return static_cast<int>(std::lround(extents.x_advance));
}

void Text(cairo_t* cr, const char* text, int x, int y, int w, int h, Align align, bool center, COLORREF color,
          bool disabled) {
  if (text == nullptr || *text == '\0' || w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SelectFont(cr);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const int width = TextWidth(cr, text);
  int left = x;
  if (align == Align::Center) left = x + (w - width) / 2;
  if (align == Align::Right) left = x + w - width;
  const double lineHeight = font.ascent + font.descent;
  const double top = center ? y + (h - lineHeight) / 2.0 : y;
  const double baseline = std::round(top + font.ascent);
  if (disabled) {
    SetColor(cr, GetSysColor(COLOR_BTNHIGHLIGHT));
    cairo_move_to(cr, left + 1, baseline + 1);
    cairo_show_text(cr, text);
    color = GetSysColor(COLOR_GRAYTEXT);
  }
  SetColor(cr, color);
  cairo_move_to(cr, left, baseline);
  cairo_show_text(cr, text);
  cairo_restore(cr);
}

void CheckMark(cairo_t* cr, int x, int y, COLORREF color) {
  // The classic 7 x 7 tick: a short stroke down to the right, then a long one up.
  static constexpr int kColumnTop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) Fill(cr, x + i, y + kColumnTop[i], 1, 3, color);
}

void DownArrow(cairo_t* cr, int cx, int cy, COLORREF color) {
  for (int row = 0; row < 4; ++row) Fill(cr, cx - 3 + row, cy - 2 + row, 7 - 2 * row, 1, color);
}

void RadioCircle(cairo_t* cr, int x, int y, bool checked, bool disabled) {
  const double cx = x + 6.0, cy = y + 6.0;
  auto arc = [&](double radius, double from, double to, int sysColor) {
    SetColor(cr, GetSysColor(sysColor));
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, cx, cy, radius, from, to);
    cairo_stroke(cr);
  };
  const double pi = std::numbers::pi;
  SetColor(cr, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
  cairo_arc(cr, cx, cy, 4.5, 0, 2 * pi);
  cairo_fill(cr);
  arc(5.5, 0.75 * pi, 1.75 * pi, COLOR_BTNSHADOW);
  arc(5.5, -0.25 * pi, 0.75 * pi, COLOR_BTNHIGHLIGHT);
  arc(4.5, 0.75 * pi, 1.75 * pi, COLOR_3DDKSHADOW);
  arc(4.5, -0.25 * pi, 0.75 * pi, COLOR_3DLIGHT);
  if (checked) {
    SetColor(cr, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    cairo_arc(cr, cx, cy, 2.0, 0, 2 * pi);
    cairo_fill(cr);
  }
}

}  // namespace ClassicLook
