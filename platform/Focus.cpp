// The keyboard focus of a thread, and the focus a top-level window
// remembers while it is hidden or inactive.
#include "platform/WindowObject.h"

namespace {

thread_local HWND focusWindow = nullptr;

bool CanTakeFocus(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

}  // namespace

HWND GetFocus() {
  if (WindowCore::Find(focusWindow) == nullptr) focusWindow = nullptr;
  return focusWindow;
}

HWND SetFocus(HWND window) {
  if (window != nullptr && WindowCore::Find(window) == nullptr) return nullptr;
  const HWND old = GetFocus();
  if (old == window) return old;
  // The window that loses the focus to another top-level window keeps it in mind.
  if (old != nullptr) {
    const HWND oldTop = GetAncestorTopLevel(old);
    if (oldTop != GetAncestorTopLevel(window) && oldTop != old)
      if (HWND__* top = WindowCore::Find(oldTop); top != nullptr) top->savedFocus = old;
  }
  focusWindow = window;
  if (old != nullptr) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window != nullptr && GetFocus() == window)
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

namespace WindowCore {

void FocusLeavingSubtree(HWND window, bool remember) {
  const HWND focus = GetFocus();
  if (focus == nullptr || (focus != window && !IsChild(window, focus))) return;
  if (remember && focus != window)
    if (HWND__* top = Find(GetAncestorTopLevel(window)); top != nullptr) top->savedFocus = focus;
  SetFocus(nullptr);
}

void RestoreFocus(HWND topLevel) {
  HWND__* top = Find(topLevel);
  if (top == nullptr) return;
  HWND target = top->savedFocus;
  if (target == nullptr || !IsChild(topLevel, target) || !CanTakeFocus(target)) {
    target = top->dialog != nullptr ? GetNextDlgTabItem(topLevel, nullptr, FALSE) : nullptr;
    if (target == nullptr) target = topLevel;
  }
  SetFocus(target);
}

}  // namespace WindowCore
