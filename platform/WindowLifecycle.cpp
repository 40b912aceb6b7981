// Creating and destroying windows.
#include <algorithm>

#include "platform/Gdi.h"
#include "platform/WindowObject.h"

namespace {

// Creates windows from their class and tears them down in a fixed order. A new window is filled
// in, registered and linked to its parent before any code outside sees it; then come the creation
// hook, WM_NCCREATE, WM_CREATE and WM_SIZE. Destruction marks the whole subtree, then walks it
// twice, once for each destroy message, and frees windows on the second walk. Handlers may destroy
// windows, so handles are looked up again after messages.
constexpr int kDefaultSize = 100;

int OrDefault(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

// The surface of a client area: sizes below 1 are raised to 1 by the drawing layer.
HDC NewBackingSurface(const HWND__& w) {
  const SIZE client = WindowCore::ClientSize(w);
  return CreateSurfaceDC(client.cx, client.cy);
}

// WM_DESTROY goes to the window first, then to its children.
void SendDestroy(HWND window) {
  if (WindowCore::Find(window) == nullptr) return;
  SendMessage(window, WM_DESTROY, 0, 0);
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return;
  // A copy, because a handler may change the child list during the loop.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) SendDestroy(child);
}

// WM_NCDESTROY goes to the children first; then each window is freed.
void SendNcDestroyAndFree(HWND window) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return;
  // The copy is essential: each recursive call erases its window from this very list.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) SendNcDestroyAndFree(child);
  SendMessage(window, WM_NCDESTROY, 0, 0);
  // Runs while the window is still in the table, so the observer can still look up its handle.
  WindowCore::NotifyDestroyed(window);
  w = WindowCore::Find(window);
  if (w == nullptr) return;
  if (HWND__* parent = WindowCore::Find(w->parent); parent != nullptr) std::erase(parent->children, window);
  // The window holds the surface as a bare handle, so Release alone would not delete it.
  DeleteDC(w->surface);
  w->surface = nullptr;
  WindowCore::Release(window);
}

// Done before any destroy message, so a handler that calls DestroyWindow on a window of the
// subtree gets FALSE instead of starting a nested teardown.
void MarkDestroying(HWND window) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return;
  w->destroying = true;
  for (HWND child : w->children) MarkDestroying(child);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE module, void* param) {
  const WNDCLASS* cls = WindowCore::FindClass(className);
  if (cls == nullptr) return nullptr;
  HWND__* parentWindow = WindowCore::Find(parent);
  const bool child = (style & WS_CHILD) != 0;
  // A child needs a live parent; a top-level window with a dead parent argument is merely created
  // without an owner.
  if (child && parentWindow == nullptr) return nullptr;

  auto owned = std::make_unique<HWND__>();
  HWND__& w = *owned;
  w.className = cls->lpszClassName;
  w.proc = cls->lpfnWndProc;
  w.background = cls->hbrBackground;
  w.text = windowName != nullptr ? windowName : "";
  w.style = style;
  w.exStyle = exStyle;
  w.instance = module;
  w.thread = CurrentWindowThread();
  w.parent = child ? parent : nullptr;
  w.owner = child ? nullptr : (parentWindow != nullptr ? parent : nullptr);
  // For a child, the menu argument carries the control id.
  w.id = child ? reinterpret_cast<intptr_t>(menu) : 0;
  const int left = OrDefault(x, 0), top = OrDefault(y, 0);
  // With CW_USEDEFAULT throughout, the result is {0, 0, 100, 100}; a negative size becomes 0.
  w.rect = RECT{left, top, left + std::max(0, OrDefault(width, kDefaultSize)),
                top + std::max(0, OrDefault(height, kDefaultSize))};
  // Needs the styles and the rectangle set above, as the client size comes from them.
  w.surface = NewBackingSurface(w);
  w.needsPaint = true;
  w.erasePending = true;
  HWND handle = owned.get();
  WindowCore::Register(std::move(owned));
  if (child) parentWindow->children.push_back(handle);

  WindowCore::RunCreationHook(handle);
  // Takes height before width and y before x, and passes the caller's values: a handler sees
  // CW_USEDEFAULT, not the position or size chosen for it.
  CREATESTRUCT create{param,      module,    menu,   parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  // WM_CREATE is not sent once WM_NCCREATE has refused. DestroyWindow then also unlinks the window
  // from its parent.
  if (SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == FALSE ||
      SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // Looked up and measured afresh, since a creation handler may have resized or destroyed the
  // window.
  if (const HWND__* created = WindowCore::Find(handle); created != nullptr) {
    const SIZE client = WindowCore::ClientSize(*created);
    SendMessage(handle, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
  }
  return WindowCore::Find(handle) != nullptr ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr || w->destroying) return FALSE;
  WindowCore::FocusLeavingSubtree(window, false);
  MarkDestroying(window);
  SendDestroy(window);
  SendNcDestroyAndFree(window);
  return TRUE;
}
