#include "ui/CEditExt.h"

#include <algorithm>
#include <cstring>

#include "platform/Controls.h"
#include "platform/Messages.h"
#include "ui/ControlIds.h"
#include "ui/FieldText.h"

void CEditExt::SetCommittedText(const char* text) {
  StoreCommitted(text ? text : "");
  SetWindowText(committedText.data());
}

void CEditExt::StoreCommitted(const std::string& text) {
  const size_t length = std::min(text.size(), kFieldTextMaxLength);
  std::memcpy(committedText.data(), text.data(), length);
  std::fill(committedText.begin() + static_cast<std::ptrdiff_t>(length), committedText.end(), '\0');
}

std::string CEditExt::ShownText() const {
  std::array<char, kFieldTextCapacity> shown{};
  GetWindowText(shown.data(), static_cast<int>(shown.size()));
  return std::string(shown.data());
}

LRESULT CEditExt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KILLFOCUS: {
      // The control finishes losing the focus first; the parent hears of the
      // new value only through the posted notification.
      const LRESULT result = Default();
      Commit();
      return result;
    }
    case WM_KEYDOWN:
      // Return commits in the field itself and is consumed, so the dialog's
      // keyboard handling never turns it into the default command.
      if (wParam == static_cast<WPARAM>(VK_RETURN)) {
        Commit();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == static_cast<WPARAM>('\r')) return 0;  // the Return's character is dropped
      break;
    case WM_MOUSEWHEEL:
      if (wheelEnabled) WheelStep(GET_WHEEL_DELTA_WPARAM(wParam));
      return Default();
    case WM_CREATE: {
      // Only for a field that creates its own window; a template control
      // keeps the limit its dialog gives it.
      if (Default() == -1) return -1;
      SendMessage(EM_LIMITTEXT, kFieldTextCapacity, 0);
      return 0;
    }
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

void CEditExt::Commit() {
  // Nothing typed since the last commit: leave the text and the parent alone.
  if (ShownText() == committedText.data()) return;
  StoreCommitted(ShownText());
  const FieldLimits limits{lowerLimit, upperLimit};
  ShowAndNotify(CommittedFieldText(committedText.data(), limits, allowDecimals));
}

void CEditExt::WheelStep(int delta) {
  // Every notch starts again from the shown text, so the number of decimal
  // places never changes through stepping.
  StoreCommitted(ShownText());
  const FieldLimits limits{lowerLimit, upperLimit};
  ShowAndNotify(SteppedFieldText(committedText.data(), delta, limits, allowDecimals));
}

void CEditExt::ShowAndNotify(const std::string& text) {
  StoreCommitted(text);
  SetWindowText(committedText.data());
  // What the control shows is what a later focus loss compares against.
  StoreCommitted(ShownText());
  const HWND parent = ::GetParent(m_hWnd);
  if (parent) ::PostMessage(parent, WM_EDITEXT_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}
