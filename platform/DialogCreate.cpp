// Modeless dialogs built from a module's dialog templates.
#include "platform/Controls.h"
#include "platform/DialogUnits.h"
#include "platform/WindowObject.h"

namespace {

// Position and size are rounded separately and then added. At 8 point, x 7 becomes 10.5, rounded
// to 11, and cx 50 becomes 75, so the right edge is 86.
RECT ItemRect(const DialogItemTemplate& item, int pointSize) {
  using namespace DialogUnits;
  const int x = ToPixelsX(item.x, pointSize), y = ToPixelsY(item.y, pointSize);
  return RECT{x, y, x + ToPixelsX(item.cx, pointSize), y + ToPixelsY(item.cy, pointSize)};
}

// The classic 3-D dialog look replaces an edit control's flat border by a sunken edge.
void Apply3dLook(const char* className, DWORD& style, DWORD& exStyle) {
  if (className != nullptr && std::string_view(className) == "EDIT" && (style & WS_BORDER) != 0) {
    style &= ~WS_BORDER;
    exStyle |= WS_EX_CLIENTEDGE;
  }
}

// Stops at the first control that cannot be created. The dialog is looked up again after each one,
// since creating a child runs window procedures that may destroy it.
bool CreateControls(HWND dialog, const DialogTemplate& tpl, HINSTANCE module) {
  for (const DialogItemTemplate& item : tpl.items) {
    DWORD style = item.style | WS_CHILD;
    DWORD exStyle = item.exStyle;
    Apply3dLook(item.className, style, exStyle);
    const RECT r = ItemRect(item, tpl.pointSize);
    const HWND control =
        CreateWindowEx(exStyle, item.className, item.text, style, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, dialog, reinterpret_cast<HMENU>(intptr_t{item.id}), module, nullptr);
    if (control == nullptr || WindowCore::Find(dialog) == nullptr) return false;
  }
  return true;
}

}  // namespace

HWND CreateDialogParam(HINSTANCE module, int32_t templateId, HWND parent, DLGPROC procedure, LPARAM param) {
  const DialogTemplate* tpl = FindDialogTemplate(module, templateId);
  if (tpl == nullptr) return nullptr;
  // Resolved only after the template lookup, so that the dialog and its controls are created with
  // the actual module handle.
  if (module == nullptr) module = GetResourceHandle();
  using namespace DialogUnits;
  // The dialog stays hidden while its controls are made and initialised; the template's own style
  // is tested again at the end to decide whether to show it.
  const DWORD style = tpl->style & ~WS_VISIBLE;
  const DWORD exStyle = tpl->exStyle | ((tpl->style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
  const RECT insets = WindowCore::Insets(style, exStyle, (style & WS_CHILD) == 0);
  const int width = ToPixelsX(tpl->cx, tpl->pointSize) + insets.left + insets.right;
  const int height = ToPixelsY(tpl->cy, tpl->pointSize) + insets.top + insets.bottom;
  POINT origin{ToPixelsX(tpl->x, tpl->pointSize), ToPixelsY(tpl->y, tpl->pointSize)};
  // A pop-up's template position is relative to its owner's client area.
  if ((style & WS_CHILD) == 0 && parent != nullptr) ClientToScreen(parent, &origin);

  // A local is enough here: DialogWindowProc copies it into the window during WM_NCCREATE, before
  // CreateWindowEx returns.
  DialogData data;
  data.procedure = procedure;
  data.pointSize = tpl->pointSize;
  const HWND dialog = CreateWindowEx(exStyle, kDialogClassName, tpl->caption, style, origin.x, origin.y,
                                     width, height, parent, nullptr, module, &data);
  if (dialog == nullptr) return nullptr;
  if (!CreateControls(dialog, *tpl, module)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The dialog procedure may have destroyed the dialog during WM_INITDIALOG, so the window is
  // looked up afresh before it is used.
  HWND__* w = WindowCore::Find(dialog);
  if (w == nullptr) return nullptr;
  // The first control may also have gone during initialisation, hence the IsChild test. A dialog
  // still hidden only records the control, and showing it then gives the focus.
  if (focusFirst != 0 && first != nullptr && IsChild(dialog, first)) {
    if (IsWindowVisible(dialog))
      SetFocus(first);
    else
      w->savedFocus = first;
  }
  if ((tpl->style & WS_VISIBLE) != 0) ShowWindow(dialog, SW_SHOW);
  // Showing the dialog runs handlers as well, so a handle is returned only if the window still
  // exists.
  return WindowCore::Find(dialog) != nullptr ? dialog : nullptr;
}

LONG GetDialogBaseUnits() {
  return static_cast<LONG>(MAKELPARAM(DialogUnits::kBaseUnitX, DialogUnits::kBaseUnitY));
}
