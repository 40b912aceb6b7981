// Window rectangles, frames and moving / resizing.
#include <algorithm>

#include "platform/DialogUnits.h"
#include "platform/Gdi.h"
#include "platform/WindowObject.h"

namespace WindowCore {

// Derives frame insets from the window styles, and from these the client size, screen positions
// and the effects of moving or resizing. A child's stored rectangle is relative to its parent's
// client area, so screen conversions add up the client origins of all its ancestors. SetWindowPos
// changes the rectangle, fits the backing surface to the new client size and only then sends
// WM_SIZE; MoveWindow goes through it.
RECT Insets(DWORD style, DWORD exStyle, bool) {
  int frame = 0;
  // The first match alone sets the base frame, so WS_THICKFRAME together with WS_BORDER counts as
  // a sizing frame. The edge styles below add to that base.
  if ((style & WS_THICKFRAME) != 0)
    frame = DialogUnits::kSizingFrame;
  else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
    frame = DialogUnits::kDialogFrame;
  else if ((style & WS_BORDER) != 0)
    frame = DialogUnits::kBorder;
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) frame += DialogUnits::kClientEdge;
  if ((exStyle & WS_EX_STATICEDGE) != 0) frame += DialogUnits::kBorder;
  // WS_CAPTION combines the bits of WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
  // plain border has no caption.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? DialogUnits::kCaptionHeight : 0;
  return RECT{frame, frame + caption, frame, frame};
}

SIZE ClientSize(const HWND__& w) {
  const RECT in = Insets(w.style, w.exStyle, w.parent == nullptr);
  // A window smaller than its frame has an empty client area: width 5 with insets of 4 on each
  // side gives 0, not -3.
  return SIZE{std::max(0, (w.rect.right - w.rect.left) - in.left - in.right),
              std::max(0, (w.rect.bottom - w.rect.top) - in.top - in.bottom)};
}

// Recurses up to the top-level window. With a parent at (100, 50) and insets of 4 left and 24 top,
// a frameless child at (10, 10) has its origin at (114, 84).
POINT ClientOriginInScreen(HWND window) {
  const HWND__* w = Find(window);
  if (w == nullptr) return POINT{};
  const RECT in = Insets(w->style, w->exStyle, w->parent == nullptr);
  POINT origin{w->rect.left + in.left, w->rect.top + in.top};
  if (w->parent != nullptr) {
    const POINT parentOrigin = ClientOriginInScreen(w->parent);
    origin.x += parentOrigin.x;
    origin.y += parentOrigin.y;
  }
  return origin;
}

}  // namespace WindowCore

RECT GetNonClientInsets(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return RECT{};
  return WindowCore::Insets(w->style, w->exStyle, w->parent == nullptr);
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  // Stays zero for a top-level window, whose rectangle is already in desktop coordinates.
  POINT origin{};
  if (w->parent != nullptr) origin = WindowCore::ClientOriginInScreen(w->parent);
  *rect = RECT{w->rect.left + origin.x, w->rect.top + origin.y, w->rect.right + origin.x,
               w->rect.bottom + origin.y};
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  const SIZE client = WindowCore::ClientSize(*w);
  *rect = RECT{0, 0, client.cx, client.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  // A dead handle must be caught here: ClientOriginInScreen would return (0, 0) for it and the
  // point would pass through unconverted.
  if (WindowCore::Find(window) == nullptr || point == nullptr) return FALSE;
  const POINT origin = WindowCore::ClientOriginInScreen(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (WindowCore::Find(window) == nullptr || point == nullptr) return FALSE;
  const POINT origin = WindowCore::ClientOriginInScreen(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return FALSE;
  RECT next = w->rect;
  // The move keeps the size and comes first, because the resize measures from the new corner.
  // Moving {10, 10, 110, 60} to (0, 0) gives {0, 0, 100, 50}.
  if ((flags & SWP_NOMOVE) == 0)
    next = RECT{x, y, x + (next.right - next.left), y + (next.bottom - next.top)};
  if ((flags & SWP_NOSIZE) == 0) {
    next.right = next.left + std::max(0, width);
    next.bottom = next.top + std::max(0, height);
  }
  // Must be measured before w->rect is overwritten, since ClientSize reads it.
  const SIZE before = WindowCore::ClientSize(*w);
  const bool changed = next.left != w->rect.left || next.top != w->rect.top || next.right != w->rect.right ||
                       next.bottom != w->rect.bottom;
  w->rect = next;
  const SIZE after = WindowCore::ClientSize(*w);
  // Compares client areas, not outer sizes: growth that stays within the frame's own width sends
  // no WM_SIZE.
  const bool resized = before.cx != after.cx || before.cy != after.cy;
  // The surface keeps at least one pixel each way, while WM_SIZE below reports the real size,
  // which may be 0.
  if (resized) ResizeSurfaceDC(w->surface, std::max<LONG>(1, after.cx), std::max<LONG>(1, after.cy));
  // Copied so that w is not needed after the messages below, whose handlers may destroy the
  // window.
  const HWND parent = w->parent;
  if (changed && (flags & SWP_NOREDRAW) == 0) {
    InvalidateRect(window, nullptr, TRUE);
    // The parent has to repaint the area the window left.
    if (parent != nullptr) InvalidateRect(parent, nullptr, TRUE);
  }
  if (resized)
    SendMessage(window, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(after.cx), static_cast<WORD>(after.cy)));
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0u : SWP_NOREDRAW));
}
