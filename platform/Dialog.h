#pragma once
// Modeless dialogs built from the dialog templates of a module
// (platform/Resources.h), and the dialog keyboard handling.
//
// Creation: the dialog window ("#32770" class, its own procedure DefDlgProc
// calling the DLGPROC) gets the template's caption and styles (WS_VISIBLE
// shown only after initialisation) and the outer size of the template's
// client size in pixels plus its frame (platform/DialogUnits.h). Each item
// becomes a child control in template order, which is also the z and tab
// order; an EDIT with WS_BORDER gets the sunken client edge instead, as the
// classic 3-D dialog look does. Then WM_INITDIALOG (wParam: the first visible,
// enabled WS_TABSTOP control; lParam: the creation parameter) is sent; when it
// returns TRUE that control gets the focus once the dialog is shown.
//
// Default processing of a dialog (DefDlgProc, after the DLGPROC returned FALSE):
// WM_CLOSE sends WM_COMMAND (IDCANCEL, BN_CLICKED); WM_ERASEBKGND fills with
// the dialog face colour. Keyboard: Return in a control whose procedure does
// not consume the key sends WM_COMMAND with the focused push button's id, or
// else the default id (the BS_DEFPUSHBUTTON's, IDOK when there is none), when
// that button is enabled; Escape sends IDCANCEL; Tab moves the focus to the
// next visible, enabled WS_TABSTOP control. A control consumes a key by not
// passing WM_KEYDOWN on to its class's default procedure.
// EndDialog of a modeless dialog hides it (it is not destroyed).
// Hiding a top-level window remembers which of its controls had the focus
// (and takes the focus away); showing it again gives the focus back.
#include <cstdint>

#include "platform/Resources.h"
#include "platform/Types.h"
#include "platform/Window.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Dialog manager messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr LRESULT DC_HASDEFID = 0x534B;  // high word of DM_GETDEFID's result

// The dialog class name.
constexpr const char* kDialogClassName = "#32770";

// module null: the current resource context. Null when the template is missing.
HWND CreateDialogParam(HINSTANCE module, int32_t templateId, HWND parent, DLGPROC procedure, LPARAM param);
inline HWND CreateDialog(HINSTANCE module, int32_t templateId, HWND parent, DLGPROC procedure) {
  return CreateDialogParam(module, templateId, parent, procedure, 0);
}
// Hides the modeless dialog and keeps the result. FALSE for a non-dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The result given to the last EndDialog (0 before).
INT_PTR GetDialogResult(HWND dialog);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// True for a window created by CreateDialogParam.
bool IsDialogWindow(HWND window);

#pragma GCC visibility pop
