// CEdit, CComboBox and CButton: the control messages as member functions.
#include <cstring>

#include "platform/Afx.h"

int CComboBox::AddString(const char* text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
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
  return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXT,
                                        static_cast<WPARAM>(static_cast<intptr_t>(index)),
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

int CButton::GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0); }
