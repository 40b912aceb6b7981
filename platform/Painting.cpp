// Invalidation and painting of windows into their backing surfaces.
#include "platform/WindowObject.h"

namespace {

// Called for the calling thread's own windows only (their children are its
// windows too), so the window cannot be freed while it is read.
HWND FirstToPaint(HWND window) {
  // Tries the window before its children, and those in their stored order. A hidden window ends
  // the search of its subtree, whose needsPaint flags stay set.
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return nullptr;
  if (w->needsPaint) return window;
  for (HWND child : w->children)
    if (HWND found = FirstToPaint(child); found != nullptr) return found;
  return nullptr;
}

void Paint(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || !w->needsPaint) return;
  SendMessage(window, WM_PAINT, 0, 0);
  // Clears the flag even when the procedure never called BeginPaint; otherwise NextWindowToPaint
  // would keep returning this window.
  ValidateRect(window, nullptr);
}

}  // namespace

namespace WindowCore {

HWND NextWindowToPaint() {
  for (HWND top : ThreadTopLevelWindows(CurrentWindowThread()))
    if (HWND found = FirstToPaint(top); found != nullptr) return found;
  return nullptr;
}

void PaintNow(HWND window, bool tree) {
  Paint(window);
  if (!tree) return;
  // Paint ran a window procedure that may have destroyed the window, so it is looked up again.
  const HWND__* w = Find(window);
  if (w == nullptr) return;
  // A copy, since painting a child may add or remove siblings; a child that has died meanwhile is
  // refused by the lookup in Paint.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) PaintNow(child, true);
}

}  // namespace WindowCore

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return FALSE;
  // The whole client area is repainted: surfaces are small and painting is cheap.
  w->needsPaint = true;
  // Erase requests add up: a later call with FALSE does not cancel a pending erase.
  if (erase != FALSE) w->erasePending = true;
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return FALSE;
  w->needsPaint = false;
  w->erasePending = false;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (WindowCore::Find(window) == nullptr) return FALSE;
  if (IsWindowVisible(window)) Paint(window);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, void*, UINT flags) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return FALSE;
  const bool children = (flags & RDW_ALLCHILDREN) != 0;
  if ((flags & RDW_INVALIDATE) != 0) {
    InvalidateRect(window, rect, (flags & RDW_ERASE) != 0 ? TRUE : FALSE);
    // The children are only marked here; dropping RDW_UPDATENOW leaves the painting to the single
    // PaintNow below, once the whole tree is marked.
    if (children)
      for (HWND child : w->children) RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if ((flags & RDW_VALIDATE) != 0) ValidateRect(window, rect);
  if ((flags & RDW_UPDATENOW) != 0 && IsWindowVisible(window)) WindowCore::PaintNow(window, children);
  return TRUE;
}

HDC GetDC(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  return w == nullptr ? nullptr : w->surface;
}

int ReleaseDC(HWND window, HDC dc) {
  const HWND__* w = WindowCore::Find(window);
  return w != nullptr && w->surface == dc ? 1 : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  paint->hdc = w->surface;
  GetClientRect(window, &paint->rcPaint);
  paint->fErase = FALSE;
  // The flag is saved and both are cleared before WM_ERASEBKGND goes out; w is not touched after
  // that, as the handler may destroy the window.
  const bool erase = w->erasePending;
  w->needsPaint = false;
  w->erasePending = false;
  // A handler that returns 0 did not erase, so fErase becomes TRUE and the painter has to do it.
  if (erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) { return WindowCore::Find(window) != nullptr ? TRUE : FALSE; }
