#pragma once
// The effect's editor window: a modeless dialog (IDD_PROPDIALOG) in which the
// user edits the filter specification of one effect instance. Every change
// is stored at once and, as a rule, designs the filter again through the
// owner. The plot lives in a right-hand area that "View" shows or hides; "?"
// shows the family chooser.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Afx.h"
#include "ui/CEditExt.h"
#include "ui/EditorOwner.h"
#include "ui/Graph.h"

class FiltShape;

// Selects the entry of the family or response list whose item data is
// `code`, or none when no entry holds it.
void SelectCode(CComboBox& list, int32_t code);

// What ReadSpecFromDialog reads back from the controls: one value, the rate
// (with the host-rate box) or every field. Other values read nothing.
namespace ReadBackField {
constexpr int32_t F1 = 1;
constexpr int32_t F3 = 2;
constexpr int32_t F2 = 3;
constexpr int32_t F4 = 4;
constexpr int32_t Apass = 5;
constexpr int32_t Astop = 6;
constexpr int32_t Fs = 9;
constexpr int32_t All = 25;
}  // namespace ReadBackField

class PropDialog : public CDialog {
 public:
  PropDialog();
  ~PropDialog() override;
  PropDialog(const PropDialog&) = delete;
  PropDialog& operator=(const PropDialog&) = delete;

  // Creates the hidden, parentless modeless window from IDD_PROPDIALOG of the
  // module's own resources; the initialisation runs inside. `owner` must be
  // set before.
  BOOL Create();
  // Changes the window's outer width by `pixels` (height and position stay).
  void WidenBy(int pixels);
  // Refreshes the specification fields `fieldId` (a ReadBackField) names
  // from the controls and designs.
  void ReadSpecFromDialog(int32_t fieldId, int32_t responseType, int32_t family);

  // Handlers of the controls, run from the dialog's notifications.
  void OnNumberFieldChanged(int32_t controlId);  // a number field committed a value
  void OnResponseChanged();                      // another response type was selected
  void OnFamilyChanged();                        // another family was selected
  void OnBypassClicked();                        // the bypass box
  void OnHostRateClicked();                      // the host-rate box
  void OnGangClicked(int32_t controlId);         // one of the two gang boxes
  void OnSaveCoeffsClicked();                    // the save-coefficients box
  void OnPathClicked();                          // "Path": choose the coefficient file
  void OnViewClicked();                          // "View": show or hide the plot
  void OnShapeClicked();                         // "?": show the family chooser

  // The distances of the plot area: narrowed away at start, shown by "View".
  static constexpr int kInitialNarrowing = 328;
  static constexpr int kViewWidening = 330;

  EditorOwner* owner = nullptr;
  FiltShape* chooser = nullptr;  // the same instance's family chooser, set before creation
  bool closeRequested = false;
  std::unique_ptr<Graph> plot;
  bool viewExpanded = false;
  CComboBox familyList, responseList;
  CEditExt f3Field, f4Field, astopField, apassField, spareField, f1Field, f2Field;
  CButton bypassBox, hostRateBox;
  CEditExt fsField, orderSettingField, orderDisplay;
  CButton gang12Box, gang34Box, saveBox;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void InitialiseNumberFields();
  void FillLists();
  void SetDefaultCoefficientPath();
  void CreatePlot(int32_t rate, int windowWidth);

  bool FilterActive() const;
  void DesignCurrent();
  void StoreAndDesign(int32_t fieldId, double& target, double value);
  void OnEdgeChanged(CEditExt& field, double& value, CEditExt& partnerField, double& partnerValue,
                     bool ganged, int32_t fieldId);
  void OnFsFieldChanged();
  void DesignAfterListChange();
  void EnableBandFields(bool enable);
  void GivePlotRate(double rate);
  void ReadFsFromDialog();
};
