#include "ui/PropDialog.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/Controls.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "protocol/FilterCodes.h"
#include "ui/ControlIds.h"
#include "ui/FiltShape.h"
#include "ui/TextNumbers.h"
#include "ui/resources/ModuleResources.h"

namespace {

// Defaults the dialog shows before anything is loaded; equal to the
// specification's own defaults (0 shows as empty text).
constexpr char kDefaultF1[] = "1000.0";
constexpr char kDefaultF2[] = "2000.0";
constexpr char kDefaultAstop[] = "80.0";
constexpr char kDefaultApass[] = "1.0";
constexpr UINT kTypedCharacters = 16;

constexpr DWORD kDirectoryBuffer = 256;
constexpr char kCoefficientFileName[] = "IIRcoeff.txt";
constexpr char kPathSeparator = '/';

// The plot sits in the right-hand area, in pixels from the dialog's full width.
constexpr int kPlotLeftFromRight = 330, kPlotTop = 20, kPlotRightFromRight = 22, kPlotBottom = 220;

// Adds a table's codes under their list texts, with the code as the item's
// data; the lists sort their texts, so an entry's index says nothing of its
// code.
template <typename Table>
void Fill(CComboBox& list, const Table& table) {
  for (const auto& entry : table) {
    const int index = list.AddString(entry.displayName);
    if (index >= 0) list.SetItemData(index, static_cast<DWORD_PTR>(entry.code));
  }
}

}  // namespace

void SelectCode(CComboBox& list, int32_t code) {
  int selected = -1;
  for (int i = 0; i < list.GetCount() && selected < 0; ++i)
    if (list.GetItemData(i) == static_cast<DWORD_PTR>(code)) selected = i;
  list.SetCurSel(selected);
}

PropDialog::PropDialog() : CDialog(IDD_PROPDIALOG) {}

PropDialog::~PropDialog() {
  // The window goes while the control objects and the plot still exist, so
  // every child is unbound before its object is destroyed.
  DestroyWindow();
}

BOOL PropDialog::Create() {
  // The template comes from the module's own resources, never the host's.
  const ScopedResourceContext moduleResources(VirelanceModule());
  return CDialog::Create(IDD_PROPDIALOG, nullptr);
}

void PropDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_FAMILY, familyList);
  DDX_Control(dx, IDC_RESPONSE, responseList);
  DDX_Control(dx, IDC_F3, f3Field);
  DDX_Control(dx, IDC_F4, f4Field);
  DDX_Control(dx, IDC_ASTOP, astopField);
  DDX_Control(dx, IDC_APASS, apassField);
  DDX_Control(dx, IDC_SPARE, spareField);
  DDX_Control(dx, IDC_F1, f1Field);
  DDX_Control(dx, IDC_F2, f2Field);
  DDX_Control(dx, IDC_BYPASS, bypassBox);
  DDX_Control(dx, IDC_HOSTRATE, hostRateBox);
  DDX_Control(dx, IDC_FS, fsField);
  DDX_Control(dx, IDC_ORDERSETTING, orderSettingField);
  DDX_Control(dx, IDC_ORDER, orderDisplay);
  DDX_Control(dx, IDC_GANG12, gang12Box);
  DDX_Control(dx, IDC_GANG34, gang34Box);
  DDX_Control(dx, IDC_SAVECOEFFS, saveBox);
}

BOOL PropDialog::OnInitDialog() {
  // 1. Bind the controls.
  CDialog::OnInitDialog();
  // 2 to 4.
  InitialiseNumberFields();
  FillLists();
  EnableBandFields(false);
  // 5. The host's rate, shown in the (template-disabled) fs field.
  const int32_t rate = owner ? owner->HostSampleRate() : 0;
  fsField.SetCommittedText(FormatInt(rate));
  fsField.SetLowerLimit(1.0);
  hostRateBox.SetCheck(BST_CHECKED);
  // 6. The hidden order setting keeps its empty text.
  orderSettingField.SetLowerLimit(1.0);
  // 7.
  SetDefaultCoefficientPath();
  // 8. Narrow the window so that the plot area is hidden.
  viewExpanded = false;
  RECT outer{};
  GetWindowRect(&outer);
  const int width = outer.right - outer.left;
  SetWindowPos(nullptr, 0, 0, width - kInitialNarrowing, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
  // 9. The plot, in the area just hidden.
  CreatePlot(rate, width);
  // 10. The platform gives the focus to the first control.
  return TRUE;
}

void PropDialog::InitialiseNumberFields() {
  struct Default {
    CEditExt& field;
    const char* text;
  };
  const std::array<Default, 7> defaults{{{f1Field, kDefaultF1},
                                         {f3Field, ""},
                                         {f2Field, kDefaultF2},
                                         {f4Field, ""},
                                         {astopField, kDefaultAstop},
                                         {spareField, ""},
                                         {apassField, kDefaultApass}}};
  for (const Default& d : defaults) {
    d.field.SetCommittedText(d.text);
    d.field.SendMessage(EM_LIMITTEXT, kTypedCharacters, 0);
    d.field.SetLowerLimit(0.0);
  }
}

void PropDialog::FillLists() {
  Fill(familyList, kAllFamilies);
  SelectCode(familyList, FamilyCode::Butterworth);
  Fill(responseList, kAllTypes);
  SelectCode(responseList, ResponseCode::LowPass);
}

void PropDialog::SetDefaultCoefficientPath() {
  if (!owner) return;
  std::array<char, kDirectoryBuffer> directory{};
  const DWORD length = GetCurrentDirectory(kDirectoryBuffer, directory.data());
  // 0 is a failure; a result of the buffer size or more is the size the
  // directory would need, so it did not fit.
  if (length == 0 || length >= kDirectoryBuffer) {
    owner->CoeffPath().clear();
    SetDlgItemText(IDC_STATUS, StatusText::SetPath);
    return;
  }
  std::string path(directory.data(), length);
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
  owner->CoeffPath() = path + kCoefficientFileName;
}

void PropDialog::CreatePlot(int32_t rate, int windowWidth) {
  try {
    plot = std::make_unique<Graph>(this, windowWidth - kPlotLeftFromRight, kPlotTop,
                                   windowWidth - kPlotRightFromRight, kPlotBottom, static_cast<double>(rate));
  } catch (const std::exception&) {
    plot.reset();  // the dialog works without its plot
  }
}

void PropDialog::WidenBy(int pixels) {
  RECT outer{};
  GetWindowRect(&outer);
  const int64_t width = static_cast<int64_t>(outer.right) - outer.left + pixels;
  const int newWidth = static_cast<int>(std::clamp<int64_t>(width, 0, INT32_MAX));
  SetWindowPos(nullptr, 0, 0, newWidth, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
}

void PropDialog::OnViewClicked() {
  WidenBy(viewExpanded ? -kViewWidening : kViewWidening);
  viewExpanded = !viewExpanded;
}

void PropDialog::OnShapeClicked() {
  if (chooser) chooser->ShowWindow(SW_SHOW);
}

LRESULT PropDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_EDITEXT_CHANGED) {
    OnNumberFieldChanged(static_cast<int32_t>(wParam));
  } else if (message == WM_CLOSE) {
    // Only the close box closes the dialog: its default processing issues
    // the Cancel command, which sees this flag.
    closeRequested = true;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void PropDialog::OnOK() { closeRequested = false; }

void PropDialog::OnCancel() {
  if (closeRequested) EndDialog(IDCANCEL);
  closeRequested = false;
}

BOOL PropDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && id == IDC_FAMILY) {
    OnFamilyChanged();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_RESPONSE) {
    OnResponseChanged();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_BYPASS:
        OnBypassClicked();
        return TRUE;
      case IDC_HOSTRATE:
        OnHostRateClicked();
        return TRUE;
      case IDC_GANG12:
      case IDC_GANG34:
        OnGangClicked(id);
        return TRUE;
      case IDC_SAVECOEFFS:
        OnSaveCoeffsClicked();
        return TRUE;
      case IDC_PATH:
        OnPathClicked();
        return TRUE;
      case IDC_VIEW:
        OnViewClicked();
        return TRUE;
      case IDC_SHAPE:
        OnShapeClicked();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}
