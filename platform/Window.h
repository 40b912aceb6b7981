#pragma once
// Windows, window classes and messages of the windowing stand-in.
//
// Windows exist off-screen: no display is needed. Each window has a backing
// surface of its client size (a surface DC of the drawing layer) that its
// WM_PAINT draws into; rendering composes those surfaces (platform/Render.h).
// A window belongs to the thread that created it; posted messages go to that
// thread's queue. Sent messages call the window procedure directly.
// Every call checks its handle against the table of live windows: a stale
// handle is refused (null / FALSE / 0), never dereferenced.
//
// Coordinates: a child's position is in its parent's client coordinates, a
// top-level window's in desktop ("screen") coordinates. RECTs are exclusive
// on the right and bottom.
#include <cstddef>
#include <thread>

#include "platform/Messages.h"
#include "platform/Types.h"
#include "platform/WindowStyles.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

struct HMENU__;
using HMENU = HMENU__*;  // for a child window: its control id
using ATOM = WORD;
using DWORD_PTR = uintptr_t;
using LONG_PTR = intptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  void* hIcon = nullptr;
  void* hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;  // a brush, or (HBRUSH)(COLOR_x + 1); null: no erase
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint{};
};

// CreateWindowEx: x/y/width/height of CW_USEDEFAULT give 0 (position) and 100 (size).
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Classes (case-insensitive names). Registering an existing name fails (0).
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL GetClassInfo(HINSTANCE module, const char* className, WNDCLASS* out);
int GetClassName(HWND window, char* buffer, int maxCount);

// Creation sends WM_NCCREATE and WM_CREATE; either refusing (FALSE / -1)
// destroys the window again and gives null. A child's menu argument is its
// control id. The predefined classes "BUTTON", "EDIT", "STATIC", "COMBOBOX"
// are always registered.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE module, void* param);
inline HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE module, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, module, param);
}
// Destroys the window and its children (WM_DESTROY parent first, then the
// children; WM_NCDESTROY children first) and frees everything they own.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Live windows (for leak tests).
int GetWindowCount();

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);  // returns the previous value

// Messages. SendMessage calls the procedure at once (0 for a dead window);
// PostMessage queues for the window's thread and returns at once (FALSE for
// a dead window; a window that dies before the message is taken never sees it).
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posted to the calling thread's queue with no window: GetMessage then returns 0.
void PostQuitMessage(int exitCode);
// Takes (PM_REMOVE) or looks at the next message for the calling thread:
// posted messages first, then WM_PAINT for a window that needs painting.
// window (null: any) and min/max (0, 0: any) filter the queue.
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for the next message; 0 for WM_QUIT, else nonzero.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
// Key messages are delivered with their characters already (platform/Input.h), so this only reports FALSE.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Processes every posted message of the calling thread, including those
// posted while processing, then paints the windows that need it. Returns the
// number of messages dispatched (paints not counted).
int PumpMessages();
// Number of posted messages waiting in the calling thread's queue.
int GetQueuedMessageCount();

// Text (WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH).
BOOL SetWindowText(HWND window, const char* text);
// Copies at most maxCount - 1 characters and a terminating zero; returns the count copied.
int GetWindowText(HWND window, char* buffer, int maxCount);
int GetWindowTextLength(HWND window);

// State. EnableWindow sends WM_ENABLE and returns TRUE when the window was
// disabled before. ShowWindow sends WM_SHOWWINDOW and returns TRUE when the
// window was visible before; IsWindowVisible is true only when the window and
// all its ancestors are visible.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);

// Relations.
HWND GetParent(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetAncestorTopLevel(HWND window);  // the top-level window that contains it (itself when top-level)
HWND GetDlgItem(HWND dialog, int id);   // the first child with that id
int GetDlgCtrlID(HWND window);          // 0 for a top-level window
// The first top-level window of the calling thread with that class (null:
// any) and text (null: any). Other threads' windows are theirs to read.
HWND FindWindow(const char* className, const char* windowName);
// The first descendant (depth first, creation order) whose text equals text.
HWND FindChildByText(HWND parent, const char* text);

// Geometry. GetWindowRect gives the outer rectangle in desktop coordinates;
// GetClientRect gives (0, 0, client width, client height).
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Moves and/or resizes (outer size); sends WM_SIZE with the new client size
// when the size changed and invalidates the window. Z-order is not modelled
// (SWP_NOZORDER is implied); SWP_SHOWWINDOW / SWP_HIDEWINDOW show or hide.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The width of the border on each side of the client area and the height of
// the caption bar, from the window's styles (platform/DialogUnits.h).
RECT GetNonClientInsets(HWND window);

// Focus belongs to the calling thread. SetFocus sends WM_KILLFOCUS to the old
// window (wParam = new) and WM_SETFOCUS to the new (wParam = old) and returns
// the old one; SetFocus(null) removes the focus.
HWND SetFocus(HWND window);
HWND GetFocus();

// Painting. Invalid windows get WM_PAINT from the message loop, from
// UpdateWindow, or at once with RedrawWindow(RDW_UPDATENOW).
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);
// The window's backing DC (client size); ReleaseDC gives it back (1).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Validates the window, sends WM_ERASEBKGND first when an erase is pending,
// and gives the backing DC.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// The process's current directory; 0 on failure, the needed size (with the
// terminating zero) when it does not fit the buffer, else its length.
DWORD GetCurrentDirectory(DWORD size, char* buffer);

// Which thread's windows and message queue the calling thread works with:
// its own, unless it stands in for another thread. While a
// WindowThreadStandIn lives, the calling thread is that thread to the
// windowing layer: the windows it creates belong to it, it finds and paints
// its windows and pumps its queue, and posts from anywhere to its windows
// land in that queue. A caller that knows the other thread touches none of
// its windows meanwhile (both take one lock) can so work with them without
// handing each call over to that thread and waiting. Per-thread state
// outside the window table (the focus, the resource module) stays the
// calling thread's own. Stand-ins nest; the outer one is back when the inner
// one ends.
std::thread::id CurrentWindowThread();
class WindowThreadStandIn {
 public:
  explicit WindowThreadStandIn(std::thread::id thread);
  ~WindowThreadStandIn();
  WindowThreadStandIn(const WindowThreadStandIn&) = delete;
  WindowThreadStandIn& operator=(const WindowThreadStandIn&) = delete;

 private:
  std::thread::id previous_;
};

#pragma GCC visibility pop
