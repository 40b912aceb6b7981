#pragma once
// Live windows on an X display.
//
// Off-screen is the default: windows exist only as surfaces and input is
// simulated (platform/Input.h). A thread that connects to a display gets a
// real X window for each of its visible top-level windows (the client area;
// the desktop's window manager draws the frame, its close box sends
// WM_CLOSE). The X events become the messages the windows already handle:
// painting, clicks on the control under the pointer, the wheel, keys with
// their characters, focus in and out, closing. GetMessage waits for the
// display and the posted-message queue together; ProcessDisplayEvents does
// one round without waiting, for a loop that is not the thread's own (a
// plugin UI's idle call).
//
// Each thread has its own connection, opened by its first ConnectDisplay
// and closed by the matching last DisconnectDisplay; windows and their X
// windows belong to that thread alone, so several users in one process (two
// plugin UIs) never share X state between threads.
#include <cstdint>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

using NativeWindow = unsigned long;  // an X window id; 0 for none

// Connects the calling thread to the display (null or "": $DISPLAY). False,
// with the reason in DisplayError(), when none can be opened; a thread that
// is connected already only counts the user again (the name is not checked).
bool ConnectDisplay(const char* name);
// Gives back one use; the last one destroys the X windows and closes the
// connection. The platform windows stay and are off-screen again.
void DisconnectDisplay();
// Whether the calling thread is connected to a display.
bool IsDisplayConnected();
// Why the last ConnectDisplay of the calling thread failed.
const char* DisplayError();

// Embeds a top-level window into another program's X window (a plugin host's
// parent): its X window becomes a child of `parent` at (0, 0), undecorated.
// Call it before the window is shown. FALSE when not connected or the window
// is not a top-level window of the calling thread.
BOOL SetNativeParent(HWND window, NativeWindow parent);
// Marks a top-level window as transient for an X window (a dialog of that
// window): window managers keep it above and do not list it separately.
BOOL SetNativeTransientFor(HWND window, NativeWindow owner);
// The top-level X window that holds `owner` (itself when it is one), for
// transient windows of an embedded window's host; 0 when unknown.
NativeWindow GetNativeTopLevel(NativeWindow window);
// The X window that shows a top-level window, once it has been shown; 0 otherwise.
NativeWindow GetNativeWindow(HWND window);
// The next top-level window of the calling thread after `previous` (null:
// the first), in creation order.
HWND GetNextThreadTopLevel(HWND previous);

// Delivers every waiting X event and posted message, paints and shows what
// changed, and returns without waiting. The number of X events delivered.
int ProcessDisplayEvents();

#pragma GCC visibility pop
