#pragma once
// Inside the window layer: what a window handle points to, the table of
// live windows, and the links between the window core, the dialog manager,
// the controls and the class library. Not part of the public surface.
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Types.h"
#include "platform/Window.h"

// State a predefined control keeps (its class procedure creates it).
struct ControlData {
  virtual ~ControlData() = default;
};

// State of a dialog window.
struct DialogData {
  DLGPROC procedure = nullptr;
  LONG_PTR msgResult = 0;
  LONG_PTR user = 0;
  INT_PTR result = 0;
  int pointSize = 8;
};

struct HWND__ {
  std::string className;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  intptr_t id = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;       // child windows only
  HWND owner = nullptr;        // a top-level window created with a parent argument
  std::vector<HWND> children;  // creation order: z order, first on top
  RECT rect{};                 // outer rectangle, parent client (or desktop) coordinates
  LONG_PTR userData = 0;
  std::thread::id thread;
  HDC surface = nullptr;  // backing store of the client area
  bool needsPaint = false;
  bool erasePending = false;
  bool destroying = false;
  HWND savedFocus = nullptr;  // top-level: the control that had the focus when it was hidden
  std::unique_ptr<ControlData> control;
  std::unique_ptr<DialogData> dialog;
  void* object = nullptr;  // the class library's object bound to this window
};

namespace WindowCore {

// The live window behind a handle, or null. Only the thread that created the
// window (or one standing in for it, WindowThreadStandIn) may call this for
// it: that thread alone destroys the window and writes its fields, so the
// pointer stays valid while the thread uses it.
// Code that may meet other threads' windows asks ThreadOf or
// ThreadTopLevelWindows first.
HWND__* Find(HWND window);
void Register(std::unique_ptr<HWND__> window);
// Removes the window from the table and frees it.
void Release(HWND window);
int Count();
// Any thread: the thread that created the live window, or nothing for a
// handle that names no live window. Read under the table's lock, so another
// thread destroying the window meanwhile is harmless.
std::optional<std::thread::id> ThreadOf(HWND window);
// Any thread: the live top-level windows `thread` created, in creation order.
std::vector<HWND> ThreadTopLevelWindows(std::thread::id thread);

// Called for each new window right after it exists and before WM_NCCREATE,
// on the creating thread (the class library subclasses its windows here).
using CreationHook = void (*)(HWND window, void* context);
struct ScopedCreationHook {
  ScopedCreationHook(CreationHook hook, void* context);
  ~ScopedCreationHook();
  ScopedCreationHook(const ScopedCreationHook&) = delete;
  ScopedCreationHook& operator=(const ScopedCreationHook&) = delete;
  CreationHook previousHook;
  void* previousContext;
};
void RunCreationHook(HWND window);
// Called for every window when it is about to be freed (after WM_NCDESTROY).
using DestroyObserver = void (*)(HWND window);
void SetDestroyObserver(DestroyObserver observer);
void NotifyDestroyed(HWND window);

// Size of the client area and the insets of the frame from the styles.
RECT Insets(DWORD style, DWORD exStyle, bool topLevel);
SIZE ClientSize(const HWND__& w);
// Offset of the window's client origin in its top-level window's client area
// (for a top-level window: 0, 0) and in desktop coordinates.
POINT ClientOriginInScreen(HWND window);

// Class registry.
const WNDCLASS* FindClass(const char* name);
void EnsurePredefinedClasses();

// Focus bookkeeping when a window is hidden or destroyed.
void FocusLeavingSubtree(HWND window, bool remember);
void RestoreFocus(HWND topLevel);
// Paints the window if it needs it (WM_PAINT); then its children when `tree`.
void PaintNow(HWND window, bool tree);
// A window of the calling thread that needs painting, or null.
HWND NextWindowToPaint();

}  // namespace WindowCore

// Class procedures of the predefined classes.
LRESULT ButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogWindowProc(HWND, UINT, WPARAM, LPARAM);

namespace DialogManager {
// The dialog that contains the window (itself included), or null.
HWND DialogOf(HWND window);
// Return, Escape and Tab that reached a default window procedure of a
// window inside a dialog. True when the dialog took the key.
bool HandleKey(HWND window, int virtualKey);
// Set while the dialog handled the current key (SimulateKey then sends no WM_CHAR).
bool TakeKeyHandledFlag();
}  // namespace DialogManager
