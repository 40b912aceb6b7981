// CEdit, CComboBox and CButton: the control messages as member functions.
#include <cstring>

#include "platform/Afx.h"

void CEdit::SetLimitText(UINT limit) { SendMessage(EM_SETLIMITTEXT, limit, 0); }
void CEdit::LimitText(int limit) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit < 0 ? 0 : limit), 0); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
void CEdit::SetSel(int start, int end, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<intptr_t>(start)), end);
}
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::ReplaceSel(const char* text, BOOL) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }

int CComboBox::AddString(const char* text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InsertString(int index, const char* text) {
  return static_cast<int>(
      SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(index)), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index, 0)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }
int CComboBox::GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0)); }
int CComboBox::GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0)); }
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(index)), 0));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(
      ::SendMessage(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index)), 0));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                                      static_cast<LPARAM>(data)));
}
int CComboBox::GetLBText(int index, char* buffer) const {
  return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                                        reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, std::string& text) const {
  const int length = GetLBTextLen(index);
  if (length < 0) {
    text.clear();
    return;
  }
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  GetLBText(index, buffer.data());
  text.assign(buffer.data(), static_cast<size_t>(length));
}
int CComboBox::GetLBTextLen(int index) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(static_cast<intptr_t>(index)), 0));
}
int CComboBox::FindStringExact(int startAfter, const char* text) const {
  return static_cast<int>(::SendMessage(m_hWnd, CB_FINDSTRINGEXACT,
                                        static_cast<WPARAM>(static_cast<intptr_t>(startAfter)),
                                        reinterpret_cast<LPARAM>(text)));
}
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show != FALSE ? TRUE : FALSE, 0); }
BOOL CComboBox::GetDroppedState() const {
  return ::SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0 ? TRUE : FALSE;
}

int CButton::GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0); }
UINT CButton::GetState() const { return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight != FALSE ? TRUE : FALSE, 0); }
UINT CButton::GetButtonStyle() const {
  return static_cast<UINT>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)) & 0xFFFFu;
}
