#pragma once
// Inside the window layer: the message box and the Save As dialog as small
// dialogs of the platform's own templates, run modally on a thread that
// shows live windows (no second toolkit in a host's process). The owner is
// disabled while one runs; the dialog is a top-level window owned by it.
#include <string>

#include "platform/CommonDialogs.h"

// IDOK, IDCANCEL, IDYES or IDNO, by the buttons `type` asks for (MB_OK,
// MB_OKCANCEL, MB_YESNO); closing it answers Cancel, No, or OK when OK is
// the only button.
int RunOwnMessageBox(HWND owner, const char* text, const char* caption, UINT type);
// The full path the user confirmed, or empty when cancelled. A relative
// name is taken in the initial folder; with OFN_OVERWRITEPROMPT an existing
// file is replaced only when the user says so.
std::string RunOwnSaveAs(const SaveFileRequest& request);
