#pragma once
// Inside the window layer: how each predefined control paints itself in
// the classic grey look, and the parts the window rendering draws directly.
#include <cairo.h>

#include <cstddef>

#include "platform/Types.h"

// Into the control's backing DC (its WM_PAINT).
void PaintButton(HWND button, HDC dc);
void PaintEdit(HWND edit, HDC dc);
// The caret position (0 .. text length) nearest to a client x of a
// left-aligned edit field, by the font it paints with.
size_t EditIndexAt(HWND edit, int x);
void PaintComboField(HWND combo, HDC dc);
void PaintStatic(HWND label, HDC dc);

// Onto a composed image with the window's client origin at x, y.
void PaintGroupBox(cairo_t* cr, HWND box, int x, int y);     // frame and caption only
void PaintComboList(cairo_t* cr, HWND combo, int x, int y);  // the open list below the field
// The frame around the client area (borders, edges, caption bar with the
// caption text and close box), the window's outer top-left at x, y.
void PaintNonClient(cairo_t* cr, HWND window, int x, int y);
