// Text, state, stored values and relations of windows.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/WindowObject.h"

// Gives access to a window's text, its enabled and visible state, its stored values and its place
// among other windows. Text is set and fetched by message, so the window procedure has the last
// word, while most other calls work on the window's fields directly. A handle that names no live
// window yields FALSE, 0 or null. Parents and children are linked by handle, so each step of a
// walk looks the next window up again.
BOOL SetWindowText(HWND window, const char* text) {
  if (WindowCore::Find(window) == nullptr) return FALSE;
  // Null text is sent as an empty string, and any nonzero answer becomes TRUE.
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0
             ? TRUE
             : FALSE;
}

int GetWindowText(HWND window, char* buffer, int maxCount) {
  if (buffer == nullptr || maxCount <= 0) return 0;
  // Terminated before the lookup, so a dead window leaves an empty string rather than old
  // contents. FindChildByText relies on this, as it ignores the returned length.
  buffer[0] = '\0';
  if (WindowCore::Find(window) == nullptr) return 0;
  return static_cast<int>(
      SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  if (WindowCore::Find(window) == nullptr) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// Returns whether the window was disabled before, not whether the call succeeded; FALSE can also
// mean a dead handle.
BOOL EnableWindow(HWND window, BOOL enable) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // True when nothing would change: enabling an enabled window compares true with true, disabling
  // a disabled one false with false. No message is sent then.
  if ((enable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable != FALSE) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window cannot keep the focus.
    WindowCore::FocusLeavingSubtree(window, false);
  }
  // The style has already changed, so a handler that calls IsWindowEnabled sees the new state.
  SendMessage(window, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
  InvalidateRect(window, nullptr, TRUE);
  return wasDisabled;
}

// Looks at the window's own flag only: a child of a disabled parent still counts as enabled,
// unlike IsWindowVisible, which checks the ancestors too.
BOOL IsWindowEnabled(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Returns the previous visibility. Every command except SW_HIDE shows the window, and SW_SHOWNA
// differs only in leaving the focus alone.
BOOL ShowWindow(HWND window, int command) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return FALSE;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show == wasVisible) return wasVisible ? TRUE : FALSE;
  // Read now, because w may be stale once focus changes and messages have run.
  const bool topLevel = w->parent == nullptr;
  // Only a top-level window remembers its focused control, which RestoreFocus below brings back
  // when it is shown again.
  if (!show) WindowCore::FocusLeavingSubtree(window, topLevel);
  // Moving the focus can run handlers that destroy the window.
  if (WindowCore::Find(window) == nullptr) return wasVisible ? TRUE : FALSE;
  // Sent before the style bit changes, so a handler still sees the old visibility.
  SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  w = WindowCore::Find(window);
  if (w == nullptr) return wasVisible ? TRUE : FALSE;
  if (show)
    w->style |= WS_VISIBLE;
  else
    w->style &= ~WS_VISIBLE;
  if (show) InvalidateRect(window, nullptr, TRUE);
  // Needed both ways: hiding uncovers part of the parent, showing covers it.
  if (w->parent != nullptr) InvalidateRect(w->parent, nullptr, TRUE);
  // Showing a top-level window activates it: its remembered control gets the focus.
  if (show && topLevel && command != SW_SHOWNA) WindowCore::RestoreFocus(window);
  return wasVisible ? TRUE : FALSE;
}

// The window and all its ancestors must be visible, so a child with WS_VISIBLE inside a hidden
// parent gives FALSE.
BOOL IsWindowVisible(HWND window) {
  for (const HWND__* w = WindowCore::Find(window); w != nullptr; w = WindowCore::Find(w->parent)) {
    if ((w->style & WS_VISIBLE) == 0) return FALSE;
    if (w->parent == nullptr) return TRUE;
  }
  return FALSE;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA:
      return w->userData;
    default:
      break;
  }
  // These indexes exist only for windows with dialog data; elsewhere they read as 0, which cannot
  // be told from a stored 0.
  if (w->dialog != nullptr) {
    if (index == DWLP_MSGRESULT) return w->dialog->msgResult;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->procedure);
    if (index == DWLP_USER) return w->dialog->user;
  }
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return 0;
  // Read before the switch overwrites it. An index that is not known here stores nothing and
  // returns 0.
  const LONG_PTR previous = GetWindowLongPtr(window, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is ignored, so the window keeps one that can be called.
      if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWLP_ID:
      w->id = value;
      return previous;
    case GWL_STYLE:
      // Stores the bits alone. ShowWindow and EnableWindow are the calls that also move the focus,
      // send messages and invalidate.
      w->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      return previous;
    case GWLP_USERDATA:
      w->userData = value;
      return previous;
    default:
      break;
  }
  if (w->dialog != nullptr) {
    if (index == DWLP_MSGRESULT) w->dialog->msgResult = value;
    if (index == DWLP_DLGPROC) w->dialog->procedure = reinterpret_cast<DLGPROC>(value);
    if (index == DWLP_USER) w->dialog->user = value;
  }
  return previous;
}

HWND GetParent(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return nullptr;
  // A child gives its parent, a top-level window its owner. The owner is looked up first because
  // it may have been destroyed since.
  return w->parent != nullptr ? w->parent : (WindowCore::Find(w->owner) != nullptr ? w->owner : nullptr);
}

// Matches at any depth, but a window is not its own child, and owners are not followed.
BOOL IsChild(HWND parent, HWND window) {
  if (WindowCore::Find(parent) == nullptr) return FALSE;
  for (const HWND__* w = WindowCore::Find(window); w != nullptr && w->parent != nullptr;
       w = WindowCore::Find(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

// A top-level window returns itself. Owner links are not followed, so an owned dialog is its own
// top level.
HWND GetAncestorTopLevel(HWND window) {
  HWND current = window;
  for (const HWND__* w = WindowCore::Find(current); w != nullptr; w = WindowCore::Find(current)) {
    if (w->parent == nullptr) return current;
    current = w->parent;
  }
  return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
  const HWND__* w = WindowCore::Find(dialog);
  if (w == nullptr) return nullptr;
  // Searches direct children only; with duplicate ids, the one created first wins.
  for (HWND child : w->children)
    if (const HWND__* c = WindowCore::Find(child); c != nullptr && c->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  // A top-level window has no control id and gives 0, the same as a dead handle or a child whose
  // id is 0.
  return w == nullptr || w->parent == nullptr ? 0 : static_cast<int>(w->id);
}

// Searches only the calling thread's top-level windows. A null argument matches everything; the
// class name ignores case, the title must match exactly.
HWND FindWindow(const char* className, const char* windowName) {
  for (HWND top : WindowCore::ThreadTopLevelWindows(CurrentWindowThread())) {
    const HWND__* w = WindowCore::Find(top);
    // Windows being torn down are still in the table but must not be handed out.
    if (w == nullptr || w->destroying) continue;
    if (className != nullptr && strcasecmp(w->className.c_str(), className) != 0) continue;
    if (windowName != nullptr && w->text != windowName) continue;
    return top;
  }
  return nullptr;
}

// Goes depth first: a child and everything below it are tried before the next sibling. Empty text
// finds the first window without text.
HWND FindChildByText(HWND parent, const char* text) {
  const HWND__* w = WindowCore::Find(parent);
  if (w == nullptr || text == nullptr) return nullptr;
  for (HWND child : w->children) {
    // Room for 511 characters and the terminator, so a longer search text finds nothing.
    char buffer[512];
    GetWindowText(child, buffer, sizeof buffer);
    if (std::strcmp(buffer, text) == 0) return child;
    if (HWND found = FindChildByText(child, text); found != nullptr) return found;
  }
  return nullptr;
}
