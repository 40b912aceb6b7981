#pragma once
// Inside the window layer: how user input finds its window. Shared by the
// simulated input of the tests (platform/Input.h) and the input of a live
// display, so both deliver exactly the same messages.
#include "platform/Types.h"

namespace InputRouting {

// A point as a mouse message's lParam (x in the low word, y in the high).
LPARAM PointParam(POINT p);
// Visible and enabled, itself and every ancestor: a window that can take input.
bool TakesInput(HWND window);
// The deepest visible child under a client point of `window` that takes
// clicks (labels and group boxes let them through), topmost first; the
// window itself when none. `local` receives the point in that window's
// client coordinates.
HWND HitTest(HWND window, POINT point, POINT* local);
// The open drop-down list inside the top-level window, or null.
HWND FindOpenList(HWND window);
// A click at a desktop point while `combo`'s list is open: on an item it
// chooses the item, elsewhere it only closes the list.
void ClickWithOpenList(HWND combo, POINT screen);
// A key to the window with the focus: WM_KEYDOWN, then WM_CHAR when
// `character` is not 0 and the dialog keyboard handling did not take the
// key. The key's WM_KEYUP is separate. False when no window has the focus.
bool KeyDown(int virtualKey, char character);
bool KeyUp(int virtualKey);
// WM_MOUSEWHEEL to the window with the focus (or `window` when none has it).
bool Wheel(HWND window, int delta);
// WM_MOUSEWHEEL to `target` (a control under the pointer), as Wheel does.
bool WheelTo(HWND target, int delta);
// The virtual key of a character key (letters as their capitals, digits and
// the space as themselves, the OEM keys for punctuation).
int VirtualKeyOfCharacter(char c);
// The modifier keys held with the input being delivered on this thread
// (GetKeyState reads them).
void SetHeldModifiers(bool shift, bool control);

}  // namespace InputRouting
