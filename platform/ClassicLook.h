#pragma once
// Drawing primitives of the classic grey dialog look, on Cairo in pixel
// coordinates (every line is a 1-pixel filled rectangle, so edges are crisp).
#include <cairo.h>

#include "platform/Types.h"

namespace ClassicLook {

void Fill(cairo_t* cr, int x, int y, int w, int h, COLORREF color);
void FillSys(cairo_t* cr, int x, int y, int w, int h, int sysColor);
// Two-pixel edges of a w x h box at x, y.
void RaisedEdge(cairo_t* cr, int x, int y, int w, int h);  // a button
void SunkenEdge(cairo_t* cr, int x, int y, int w, int h);  // a field
void PushedEdge(cairo_t* cr, int x, int y, int w, int h);  // a pressed button
// A one-pixel half-sunken edge (static edge).
void StaticEdge(cairo_t* cr, int x, int y, int w, int h);
// An etched rectangle (group box frame).
void EtchedFrame(cairo_t* cr, int x, int y, int w, int h);

enum class Align { Left, Center, Right };
// Text in the dialog font inside the box; vertically centred when `center`,
// else from the top. Disabled text is drawn embossed (white under grey).
void Text(cairo_t* cr, const char* text, int x, int y, int w, int h, Align align, bool center, COLORREF color,
          bool disabled = false);
int TextWidth(cairo_t* cr, const char* text);
// A check mark and a down arrow inside a box.
void CheckMark(cairo_t* cr, int x, int y, COLORREF color);                 // 7 x 7 at x, y
void DownArrow(cairo_t* cr, int cx, int cy, COLORREF color);               // centred on cx, cy
void RadioCircle(cairo_t* cr, int x, int y, bool checked, bool disabled);  // 12 x 12 at x, y

}  // namespace ClassicLook
