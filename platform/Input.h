#pragma once
// User input as a window system delivers it. Each call sends the messages a
// real window would get, through the dialog keyboard handling where a key
// is concerned, and then processes the posted messages (PumpMessages), so
// that notifications posted by the controls have been handled on return.
// Disabled or hidden windows ignore input.
#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

// Moves the keyboard focus as a user would (Tab, a click): WM_KILLFOCUS to
// the old window, WM_SETFOCUS to the new. False when the window cannot take
// the focus (dead, hidden or disabled, itself or an ancestor).
bool SimulateFocus(HWND window);
// A left click at a client point of `window` (a dialog, or any window): the
// visible child control under the point (group boxes and labels let clicks
// through) gets WM_LBUTTONDOWN and WM_LBUTTONUP at its own client point and
// takes the focus as a click gives it. Push buttons send BN_CLICKED, check
// boxes toggle then send BN_CLICKED, radio buttons check themselves, uncheck
// their group and send BN_CLICKED, a drop-down list opens; while a list is
// open, a click on one of its items selects it and sends CBN_SELCHANGE, and
// a click anywhere else closes it. False when nothing took the click.
bool SimulateClick(HWND window, int clientX, int clientY);
// A click at the centre of a control (through its top-level window).
bool SimulateClickControl(HWND control);
// Opens a drop-down list with a click and clicks item `index`.
bool SimulateSelectItem(HWND combo, int index);
// A key to the window with the focus: WM_KEYDOWN, then WM_CHAR when
// `character` is not 0 and the dialog keyboard handling did not take the key,
// then WM_KEYUP. False when no window has the focus.
bool SimulateKey(int virtualKey, char character);
// Types into the window with the focus: selects all its text first (as a
// user does before typing over a field), then one key per character.
bool SimulateTyping(const char* text);
// Turns the wheel over `window`: WM_MOUSEWHEEL goes to the window with the
// focus (the wheel follows the focus), wParam's high word carrying delta.
bool SimulateWheel(HWND window, int delta);
// Whether a modifier key (VK_SHIFT, VK_CONTROL) is held with the input the
// calling thread is handling: the high bit (a negative value) when it is.
// Simulated input holds none.
SHORT GetKeyState(int virtualKey);
// Closes a top-level window as its close box does (WM_CLOSE).
bool SimulateCloseBox(HWND window);

#pragma GCC visibility pop
