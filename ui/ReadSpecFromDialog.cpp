// The specification read back from the dialog's controls, as the effect
// does while the host is processing with the filter active.
#include <array>

#include "platform/Controls.h"
#include "protocol/FilterCodes.h"
#include "ui/ControlIds.h"
#include "ui/PropDialog.h"
#include "ui/TextNumbers.h"

namespace {

// Read-back takes at most 31 characters of a field.
constexpr int kReadBackBuffer = 32;

std::string ShortText(const CWnd& field) {
  std::array<char, kReadBackBuffer> text{};
  field.GetWindowText(text.data(), kReadBackBuffer);
  return std::string(text.data());
}

// Text without a number gives 0.0, so an emptied edge field stores 0.
double ReadDouble(const CWnd& field) { return TextToDouble(ShortText(field)); }

}  // namespace

// Settles only the rate and leaves the design to the caller. The unchecked branch does not enable
// the field, as OnHostRateClicked has done that before it reads back.
void PropDialog::ReadFsFromDialog() {
  FilterSpec& spec = owner->Spec();
  if (hostRateBox.GetCheck() == BST_CHECKED) {
    spec.fs = owner->HostSampleRate();
    fsField.EnableWindow(FALSE);
  } else {
    spec.fs = ReadDouble(fsField);
  }
}

void PropDialog::ReadSpecFromDialog(int32_t fieldId, int32_t responseType, int32_t family) {
  if (!owner) return;
  FilterSpec& spec = owner->Spec();
  const auto designAndFilter = [&] {
    owner->DesignFilter(responseType, family);
    owner->SetProcessingMode(kProcessingFilter);
  };

  // Handled ahead of the type check below, so all four edges are read whatever the response type.
  if (fieldId == ReadBackField::All) {
    spec.f1 = ReadDouble(f1Field);
    spec.f2 = ReadDouble(f2Field);
    spec.f3 = ReadDouble(f3Field);
    spec.f4 = ReadDouble(f4Field);
    spec.apass = ReadDouble(apassField);
    spec.astop = ReadDouble(astopField);
    spec.orderSetting = TextToInt(ShortText(orderSettingField));  // empty gives 0
    ReadFsFromDialog();
    designAndFilter();  // the plot keeps its rate on this path
    return;
  }
  if (fieldId == ReadBackField::Fs) {
    ReadFsFromDialog();
    GivePlotRate(spec.fs);
    designAndFilter();
    return;
  }

  // For a single value, an unknown type ends here with nothing stored and no design.
  if (!IsKnownResponseType(responseType)) return;
  const bool band = UsesFourEdges(responseType);
  switch (fieldId) {
    // A ganged partner needs no read here, since OnEdgeChanged has already moved it: with f1 1000
    // and f2 2000, typing 1200 sets f2 to 2200 there, then f1 to 1200 here.
    case ReadBackField::F1:
      spec.f1 = ReadDouble(f1Field);
      break;
    case ReadBackField::F2:
      spec.f2 = ReadDouble(f2Field);
      break;
    case ReadBackField::Apass:
      spec.apass = ReadDouble(apassField);
      break;
    case ReadBackField::Astop:
      spec.astop = ReadDouble(astopField);
      break;
    case ReadBackField::F3:
      // Returning instead of breaking also skips the design, so without four edges the
      // specification keeps its old f3.
      if (!band) return;
      spec.f3 = ReadDouble(f3Field);
      break;
    case ReadBackField::F4:
      if (!band) return;
      spec.f4 = ReadDouble(f4Field);
      break;
    default:
      return;
  }
  designAndFilter();
}
