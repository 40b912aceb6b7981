// Composes a window, its frame and its visible children into one image.
#include "platform/Render.h"

#include "platform/ControlPaint.h"
#include "platform/ControlState.h"
#include "platform/Gdi.h"
#include "platform/WindowObject.h"

namespace {

bool IsGroupBox(const HWND__& w) {
  return w.className == "BUTTON" && KindOf(w.style) == ButtonKind::GroupBox;
}

// Draws the window's client area with its top-left at x, y, then its
// children, bottom of the z-order (the last created) first.
void ComposeClient(cairo_t* cr, HWND window, int x, int y) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return;
  const SIZE client = WindowCore::ClientSize(*w);
  // The clip set here narrows that of the enclosing call, so a child's drawing stays inside its
  // parent's client area; the restore at the end undoes it.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, client.cx, client.cy);
  cairo_clip(cr);
  if (cairo_surface_t* surface = GetDcSurface(w->surface); surface != nullptr) {
    cairo_set_source_surface(cr, surface, x, y);
    cairo_paint(cr);
  }
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const HWND__* c = WindowCore::Find(*it);
    if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
    // The child's rect is relative to the parent's client area, so cx, cy is its outer corner and
    // adding the insets gives its client corner. With x 4, rect.left 10 and a left inset of 2, the
    // frame starts at 14 and the client area at 16.
    const int cx = x + c->rect.left, cy = y + c->rect.top;
    const RECT in = WindowCore::Insets(c->style, c->exStyle, false);
    if (IsGroupBox(*c)) {
      // A group box is transparent: only its frame and caption cover what lies below.
      PaintGroupBox(cr, *it, cx + in.left, cy + in.top);
      // Its backing surface and any children are left out of the image.
      continue;
    }
    PaintNonClient(cr, *it, cx, cy);
    ComposeClient(cr, *it, cx + in.left, cy + in.top);
  }
  cairo_restore(cr);
}

// Open drop-down lists float above everything of their top-level window.
void ComposeOpenLists(cairo_t* cr, HWND window, int x, int y) {
  // Meant as a second pass after ComposeClient. It clips to no parent in between, so a list may
  // extend past the child window that holds its combo box.
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return;
  for (HWND child : w->children) {
    const HWND__* c = WindowCore::Find(child);
    if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
    const RECT in = WindowCore::Insets(c->style, c->exStyle, false);
    const int cx = x + c->rect.left + in.left, cy = y + c->rect.top + in.top;
    if (const ComboState* combo = StateOf<ComboState>(child); combo != nullptr && combo->dropped)
      PaintComboList(cr, child, cx, cy);
    ComposeOpenLists(cr, child, cx, cy);
  }
}

}  // namespace

POINT RenderClientOrigin(HWND window) {
  const RECT in = GetNonClientInsets(window);
  return POINT{in.left, in.top};
}

HDC RenderWindowToDc(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return nullptr;
  WindowCore::PaintNow(window, true);
  // Painting runs window procedures that may destroy the window, so the earlier pointer cannot be
  // reused.
  w = WindowCore::Find(window);
  if (w == nullptr) return nullptr;
  // A window with no width or height still gets an image one pixel wide or high.
  const int width = std::max<LONG>(1, w->rect.right - w->rect.left);
  const int height = std::max<LONG>(1, w->rect.bottom - w->rect.top);
  const HDC dc = CreateSurfaceDC(width, height);
  cairo_t* cr = CreateDcCairo(dc);
  if (cr == nullptr) {
    DeleteDC(dc);
    return nullptr;
  }
  const POINT origin = RenderClientOrigin(window);
  PaintNonClient(cr, window, 0, 0);
  ComposeClient(cr, window, origin.x, origin.y);
  const SIZE client = WindowCore::ClientSize(*w);
  // ComposeClient has restored its own clip, so it is set again to keep open lists off the frame.
  cairo_save(cr);
  cairo_rectangle(cr, origin.x, origin.y, client.cx, client.cy);
  cairo_clip(cr);
  ComposeOpenLists(cr, window, origin.x, origin.y);
  cairo_restore(cr);
  cairo_destroy(cr);
  // Completes pending cairo drawing before the pixels are read directly.
  cairo_surface_flush(GetDcSurface(dc));
  return dc;
}

bool RenderWindowToPng(HWND window, const char* path) {
  if (path == nullptr) return false;
  const HDC dc = RenderWindowToDc(window);
  if (dc == nullptr) return false;
  // The DC is owned here and is deleted whether or not the file was written.
  const bool written = WriteDcToPng(dc, path);
  DeleteDC(dc);
  return written;
}

void RenderClientInto(cairo_t* cr, HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || cr == nullptr) return;
  const SIZE client = WindowCore::ClientSize(*w);
  ComposeClient(cr, window, 0, 0);
  // The caller's cr is only borrowed: save and restore hand it back with its clip unchanged.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, client.cx, client.cy);
  cairo_clip(cr);
  ComposeOpenLists(cr, window, 0, 0);
  cairo_restore(cr);
}
