#pragma once
// Rendering of a window with its frame and every visible child to an image.
//
// The window (painted first where it needs painting) is composed with its
// classic frame and caption bar (caption text and close box) for a
// top-level window, then its visible children at their positions, bottom of
// the z-order first (the first child created is on top). Group boxes paint
// only their frame and caption over what lies below them. An open drop-down
// list is drawn on top. The image has the window's outer size.
#include <cairo.h>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

// A new surface DC (platform/Gdi.h) holding the rendered window; the caller
// deletes it with DeleteDC. Null for a dead window.
HDC RenderWindowToDc(HWND window);
bool RenderWindowToPng(HWND window, const char* path);
// Where the window's client area starts in the rendered image.
POINT RenderClientOrigin(HWND window);
// Composes the window's client area (children and open lists, no frame)
// with its top-left at (0, 0) of `cr`, as it was last painted: nothing is
// painted first. For a live display's window.
void RenderClientInto(cairo_t* cr, HWND window);

#pragma GCC visibility pop
