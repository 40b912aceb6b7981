// The frame around a window's client area: borders, edges and the caption bar.
#include "platform/ClassicLook.h"
#include "platform/ControlPaint.h"
#include "platform/DialogUnits.h"
#include "platform/SysColors.h"
#include "platform/WindowObject.h"

using namespace ClassicLook;

namespace {

void CloseBox(cairo_t* cr, int x, int y) {
  using namespace DialogUnits;
  FillSys(cr, x, y, kCloseBoxWidth, kCloseBoxHeight, COLOR_BTNFACE);
  RaisedEdge(cr, x, y, kCloseBoxWidth, kCloseBoxHeight);
  // The cross: two diagonals, two pixels thick.
  const COLORREF black = GetSysColor(COLOR_BTNTEXT);
  // Six rows, y + 4 to y + 9. The strokes start at x + 4 and x + 10 and move one pixel towards
  // each other per row, crossing midway and ending at x + 9 and x + 5.
  for (int i = 0; i < 6; ++i) {
    Fill(cr, x + 4 + i, y + 4 + i, 2, 1, black);
    Fill(cr, x + 10 - i, y + 4 + i, 2, 1, black);
  }
}

void CaptionBar(cairo_t* cr, const HWND__& w, int x, int y, int width) {
  using namespace DialogUnits;
  // Both ends have the same y, so the colour changes only from left to right.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x, 0, x + width, 0);
  const COLORREF from = GetSysColor(COLOR_ACTIVECAPTION), to = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
  cairo_pattern_add_color_stop_rgb(gradient, 0, GetRValue(from) / 255.0, GetGValue(from) / 255.0,
                                   GetBValue(from) / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, GetRValue(to) / 255.0, GetGValue(to) / 255.0,
                                   GetBValue(to) / 255.0);
  cairo_set_source(cr, gradient);
  cairo_rectangle(cr, x, y, width, kCaptionHeight - 1);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this gives up ours.
  cairo_pattern_destroy(gradient);
  // The bar's last row is kept in the face colour, which is why the gradient and the text use one
  // pixel less than the caption height.
  FillSys(cr, x, y + kCaptionHeight - 1, width, 1, COLOR_BTNFACE);
  const bool closeBox = (w.style & WS_SYSMENU) != 0;
  // Measured from the bar's left edge. The text stops 2 pixels short of the close box; without a
  // box, a bar 200 wide gives 198, so the text gets 195 pixels from x + 3.
  const int textRight = closeBox ? width - kCloseBoxWidth - 4 : width - 2;
  Text(cr, w.text.c_str(), x + 3, y, textRight - 3, kCaptionHeight - 1, Align::Left, true,
       GetSysColor(COLOR_CAPTIONTEXT));
  if (closeBox) CloseBox(cr, x + width - kCloseBoxWidth - 2, y + (kCaptionHeight - 1 - kCloseBoxHeight) / 2);
}

}  // namespace

// Works from the outside in: each layer that is drawn shrinks the rectangle for the next, so the
// order of the blocks decides how the edges nest.
void PaintNonClient(cairo_t* cr, HWND window, int x, int y) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return;
  int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  // WS_CAPTION includes WS_DLGFRAME, so a window with a caption always gets this frame and never
  // the thin border below.
  if ((w->style & WS_THICKFRAME) != 0 || (w->style & WS_DLGFRAME) != 0 ||
      (w->exStyle & WS_EX_DLGMODALFRAME) != 0) {
    // The classic raised window frame, filled with the face colour inside.
    FillSys(cr, x, y, width, height, COLOR_BTNFACE);
    RaisedEdge(cr, x, y, width, height);
    const int frame = (w->style & WS_THICKFRAME) != 0 ? DialogUnits::kSizingFrame : DialogUnits::kDialogFrame;
    x += frame;
    y += frame;
    width -= 2 * frame;
    height -= 2 * frame;
  } else if ((w->style & WS_BORDER) != 0) {
    // Fills the whole rectangle, not just an outline; the later layers start one pixel inside it.
    Fill(cr, x, y, width, height, GetSysColor(COLOR_WINDOWFRAME));
    x += 1;
    y += 1;
    width -= 2;
    height -= 2;
  }
  if ((w->exStyle & WS_EX_CLIENTEDGE) != 0) {
    SunkenEdge(cr, x, y, width, height);
    // The edge is two pixels thick on each side, so a width of 100 leaves 96.
    x += 2;
    y += 2;
    width -= 4;
    height -= 4;
  }
  if ((w->exStyle & WS_EX_STATICEDGE) != 0) {
    StaticEdge(cr, x, y, width, height);
    x += 1;
    y += 1;
    width -= 2;
  }
  // WS_CAPTION is two bits, one of them WS_BORDER, so both are compared: a test for non-zero would
  // give a merely bordered window a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION && width > 0) CaptionBar(cr, *w, x, y, width);
}
