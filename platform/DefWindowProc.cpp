// Default processing of window messages.
#include <algorithm>
#include <cstring>

#include "platform/Gdi.h"
#include "platform/SysColors.h"
#include "platform/WindowObject.h"

namespace {

// A class brush may name a system colour as (HBRUSH)(COLOR_x + 1).
constexpr uintptr_t kLargestColorBrushValue = 64;

// Returns 0 when the window is gone or its class has no brush, so nothing was painted, and 1 once
// the client area is filled.
LRESULT EraseBackground(HWND window, HDC dc) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || w->background == nullptr) return 0;
  RECT client{};
  GetClientRect(window, &client);
  const auto value = reinterpret_cast<uintptr_t>(w->background);
  if (value <= kLargestColorBrushValue) {
    // The stored value is one above the colour index, which keeps index 0 apart from a null brush:
    // value 16 asks for system colour 15. This brush is made here and so deleted here; a real
    // class brush below is only borrowed.
    HBRUSH brush = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  } else {
    FillRect(dc, &client, w->background);
  }
  return 1;
}

// The capacity includes the terminator: "hello" with capacity 4 gives "hel" and returns 3. A zero
// capacity must leave early, because capacity - 1 would wrap to a huge count.
LRESULT CopyText(const std::string& text, WPARAM capacity, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || capacity == 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text != nullptr ? text : "";
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_KEYDOWN:
      // A control's procedure that handles one of these keys itself and does not call this
      // function keeps the key from the dialog.
      if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
        DialogManager::HandleKey(window, static_cast<int>(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel goes up the parent chain until a window takes it.
      if (w->parent != nullptr) return SendMessage(w->parent, message, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}
