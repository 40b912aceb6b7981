#pragma once
// The numeric entry field of the editor: an edit control that commits what
// the user typed as a clean number (clamped to its limits, reformatted with
// the decimal places the user typed), steps the value with the mouse wheel,
// and tells its parent each time with WM_EDITEXT_CHANGED (wParam = its id).
#include <array>
#include <cfloat>
#include <string>

#include "platform/Afx.h"
#include "ui/TextNumbers.h"

class CEditExt : public CEdit {
 public:
  CEditExt() = default;

  // Takes effect at the next commit or wheel step; the shown text is not
  // checked again.
  void SetLowerLimit(double limit) { lowerLimit = limit; }
  // Shows `text` (cut to 2047 characters) as committed: no clamping, no
  // reformatting, no notification; a focus loss without typing then does
  // nothing.
  void SetCommittedText(const char* text);
  void SetCommittedText(const std::string& text) { SetCommittedText(text.c_str()); }

  const char* CommittedText() const { return committedText.data(); }
  double LowerLimit() const { return lowerLimit; }
  double UpperLimit() const { return upperLimit; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Commit();
  void WheelStep(int delta);
  std::string ShownText() const;
  void ShowAndNotify(const std::string& text);
  void StoreCommitted(const std::string& text);

  std::array<char, kFieldTextCapacity> committedText{};
  double upperLimit = DBL_MAX;
  double lowerLimit = -DBL_MAX;
  bool allowDecimals = true;
  bool wheelEnabled = true;
};
