// CDialog: a modeless dialog from a template, bound to its object.
#include "platform/Afx.h"
#include "platform/WindowObject.h"

namespace {
void SubclassDialogOnCreation(HWND window, void* object) {
  static_cast<CWnd*>(object)->SubclassWindow(window);
}
}  // namespace

CDialog::CDialog() = default;
CDialog::CDialog(int32_t templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}
CDialog::~CDialog() = default;

BOOL CDialog::Create(int32_t templateId, CWnd* parent) {
  if (m_hWnd != nullptr) return FALSE;
  templateId_ = templateId;
  if (parent != nullptr) parent_ = parent;
  const WindowCore::ScopedCreationHook hook(SubclassDialogOnCreation, this);
  const HWND dialog = CreateDialogParam(GetResourceHandle(), templateId,
                                        parent_ != nullptr ? parent_->m_hWnd : nullptr, nullptr, 0);
  return dialog != nullptr ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
  return Default();
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}
