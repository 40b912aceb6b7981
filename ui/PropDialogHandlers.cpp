// What each control of the property dialog does to the specification: the
// number fields' notifications (with the gang coupling of edge pairs), the
// lists, the boxes and the "Path" button.
#include <array>
#include <string>

#include "protocol/FilterCodes.h"
#include "protocol/HostCodes.h"
#include "platform/CommonDialogs.h"
#include "platform/Controls.h"
#include "platform/Window.h"
#include "ui/ControlIds.h"
#include "ui/PropDialog.h"
#include "ui/ScopedDesignBracket.h"
#include "ui/TextNumbers.h"

namespace {

constexpr char kSaveInitialFile[] = "IRCoeffs.txt";
constexpr char kSaveTitle[] = "Set the Saving path..";
// The settings stream keeps at most 1023 characters of the path.
constexpr DWORD kSavePathBuffer = 1024;

std::string FieldText(const CWnd& field) {
  std::array<char, kFieldTextCapacity> text{};
  field.GetWindowText(text.data(), static_cast<int>(text.size()));
  return std::string(text.data());
}

bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

}  // namespace

bool PropDialog::FilterActive() const {
  return owner->IsRunning() && owner->ProcessingMode() == kProcessingFilter;
}

void PropDialog::DesignCurrent() {
  const FilterSpec& spec = owner->Spec();
  owner->DesignFilter(spec.responseType, spec.family);
}

void PropDialog::GivePlotRate(double rate) {
  // A rate that is not a number is not handed on; others saturate at the
  // 32-bit range.
  const auto whole = DoubleToInt(rate);
  if (plot && whole) plot->SetSampleRate(*whole);
}

// While the host runs the filter, the value is read back from its control
// by ReadSpecFromDialog; otherwise it is stored here.
void PropDialog::StoreAndDesign(int32_t fieldId, double& target, double value) {
  if (FilterActive()) {
    const FilterSpec& spec = owner->Spec();
    ReadSpecFromDialog(fieldId, spec.responseType, spec.family);
  } else {
    target = value;
    DesignCurrent();
  }
}

void PropDialog::OnEdgeChanged(CEditExt& field, double& value, CEditExt& partnerField, double& partnerValue,
                               bool ganged, int32_t fieldId) {
  const double typed = TextToDouble(FieldText(field));
  if (ganged) {
    // The partner edge moves by as much as the edited one, unless that would
    // take it to 0 or below.
    const double shifted = typed - value + partnerValue;
    if (shifted > 0.0) {
      partnerValue = shifted;
      partnerField.SetCommittedText(FormatShortest(shifted));
    }
  }
  StoreAndDesign(fieldId, value, typed);
}

void PropDialog::OnNumberFieldChanged(int32_t controlId) {
  if (!owner) return;
  FilterSpec& spec = owner->Spec();
  switch (controlId) {
    case IDC_F1:
      OnEdgeChanged(f1Field, spec.f1, f2Field, spec.f2, owner->Gang12(), ReadBackField::F1);
      break;
    case IDC_F2:
      OnEdgeChanged(f2Field, spec.f2, f1Field, spec.f1, owner->Gang12(), ReadBackField::F2);
      break;
    case IDC_F3:
      OnEdgeChanged(f3Field, spec.f3, f4Field, spec.f4, owner->Gang34(), ReadBackField::F3);
      break;
    case IDC_F4:
      OnEdgeChanged(f4Field, spec.f4, f3Field, spec.f3, owner->Gang34(), ReadBackField::F4);
      break;
    case IDC_ASTOP:
      StoreAndDesign(ReadBackField::Astop, spec.astop, TextToDouble(FieldText(astopField)));
      break;
    case IDC_APASS:
      StoreAndDesign(ReadBackField::Apass, spec.apass, TextToDouble(FieldText(apassField)));
      break;
    case IDC_SPARE:
      break;  // nothing uses its value
    case IDC_FS:
      OnFsFieldChanged();
      break;
    default:
      break;
  }
}

void PropDialog::OnFsFieldChanged() {
  FilterSpec& spec = owner->Spec();
  if (FilterActive()) {
    ReadSpecFromDialog(ReadBackField::Fs, spec.responseType, spec.family);
    return;
  }
  // The whole number of the text; the field's lower limit of 1 keeps it positive.
  const int32_t rate = TextToInt(FieldText(fsField));
  spec.fs = rate;
  if (plot) plot->SetSampleRate(rate);
  DesignCurrent();
}

void PropDialog::EnableBandFields(bool enable) {
  f3Field.EnableWindow(enable ? TRUE : FALSE);
  f4Field.EnableWindow(enable ? TRUE : FALSE);
  spareField.EnableWindow(enable ? TRUE : FALSE);
}

// Stopped: design. Running with the filter: re-read every field and design.
// Running bypassed: the change is only stored.
void PropDialog::DesignAfterListChange() {
  if (!owner->IsRunning()) {
    DesignCurrent();
  } else if (owner->ProcessingMode() == kProcessingFilter) {
    const FilterSpec& spec = owner->Spec();
    ReadSpecFromDialog(ReadBackField::All, spec.responseType, spec.family);
  }
}

void PropDialog::OnResponseChanged() {
  if (!owner) return;
  const int selected = responseList.GetCurSel();
  const auto code = selected < 0 ? CB_ERR : static_cast<LRESULT>(responseList.GetItemData(selected));
  // No selection (or an entry of no known type) changes nothing.
  if (const ResponseTypeEntry* type = FindCode(kAllTypes, static_cast<int32_t>(code))) {
    owner->Spec().responseType = type->code;
    EnableBandFields(type->usesFourEdges);
  }
  DesignAfterListChange();
}

void PropDialog::OnFamilyChanged() {
  if (!owner) return;
  const int selected = familyList.GetCurSel();
  if (selected >= 0) owner->Spec().family = static_cast<int32_t>(familyList.GetItemData(selected));
  DesignAfterListChange();
}

void PropDialog::OnBypassClicked() {
  if (!owner) return;
  if (Checked(bypassBox)) {
    owner->SetProcessingMode(kProcessingBypass);
    return;
  }
  const ScopedDesignBracket outer(*owner, DesignBracket::Outer);
  owner->SetProcessingMode(kProcessingFilter);
  DesignCurrent();
}

void PropDialog::OnHostRateClicked() {
  if (!owner) return;
  FilterSpec& spec = owner->Spec();
  const bool useHostRate = Checked(hostRateBox);
  if (owner->IsRunning()) {
    fsField.EnableWindow(useHostRate ? FALSE : TRUE);
    if (owner->ProcessingMode() == kProcessingFilter)
      ReadSpecFromDialog(ReadBackField::Fs, spec.responseType, spec.family);
    return;
  }
  if (useHostRate) {
    spec.fs = owner->HostSampleRate();
    fsField.EnableWindow(FALSE);  // its text stays
  } else {
    fsField.EnableWindow(TRUE);
    const int32_t typed = TextToInt(FieldText(fsField));
    if (typed > 0) spec.fs = typed;
  }
  GivePlotRate(spec.fs);
  const ScopedDesignBracket outer(*owner, DesignBracket::Outer);
  DesignCurrent();
}

void PropDialog::OnGangClicked(int32_t controlId) {
  if (!owner) return;
  if (controlId == IDC_GANG12) owner->Gang12() = Checked(gang12Box);
  if (controlId == IDC_GANG34) owner->Gang34() = Checked(gang34Box);
}

void PropDialog::OnSaveCoeffsClicked() {
  // Checked: write the current coefficients now; later designs rewrite the
  // file while the box stays checked.
  if (owner && Checked(saveBox)) owner->ExportCoefficients();
}

void PropDialog::OnPathClicked() {
  if (!owner) return;
  std::array<char, kSavePathBuffer> file{};
  std::copy(std::begin(kSaveInitialFile), std::end(kSaveInitialFile), file.begin());
  const std::string initialDirectory = owner->CoeffPath();

  OPENFILENAME request{};
  request.hwndOwner = m_hWnd;
  request.lpstrFile = file.data();
  request.nMaxFile = kSavePathBuffer;
  request.lpstrInitialDir = initialDirectory.c_str();
  request.lpstrTitle = kSaveTitle;
  request.lpstrFilter = nullptr;
  request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;

  // The window the host placed the dialog in is disabled while the file
  // dialog runs modally, and the host is told before and after.
  const HWND hostWindow = ::GetParent(m_hWnd);
  if (hostWindow) ::EnableWindow(hostWindow, FALSE);
  owner->CallHost(HostCode::ModalDialog, ModalStage::Before, nullptr);
  if (GetSaveFileName(&request)) owner->CoeffPath() = file.data();
  owner->CallHost(HostCode::ModalDialog, ModalStage::After, nullptr);
  if (hostWindow) ::EnableWindow(hostWindow, TRUE);
}
