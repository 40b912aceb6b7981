#pragma once
// The effect's editor window: a modeless dialog (template 1008) in which the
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

class PropDialog : public CDialog {
 public:
  PropDialog();
  ~PropDialog() override;
  PropDialog(const PropDialog&) = delete;
  PropDialog& operator=(const PropDialog&) = delete;

  // Creates the hidden, parentless modeless window from template 1008 of the
  // module's own resources; the initialisation runs inside. `owner` must be
  // set before.
  BOOL Create();
  // Changes the window's outer width by `pixels` (height and position stay).
  void WidenBy(int pixels);
  // Refreshes specification fields from the controls (fieldId 1 f1, 2 f3,
  // 3 f2, 4 f4, 5 apass, 6 astop, 9 fs, 25 everything) and designs.
  void ReadSpecFromDialog(int32_t fieldId, int32_t responseType, int32_t family);

  // Handlers of the controls, run from the dialog's notifications.
  void OnNumberFieldChanged(int32_t controlId);  // WM_EDITEXT_CHANGED
  void OnResponseChanged();                      // 1001, CBN_SELCHANGE
  void OnFamilyChanged();                        // 1000, CBN_SELCHANGE
  void OnBypassClicked();                        // 1006
  void OnHostRateClicked();                      // 1014
  void OnGangClicked(int32_t controlId);         // 1021, 1022
  void OnSaveCoeffsClicked();                    // 1017
  void OnPathClicked();                          // 1019
  void OnViewClicked();                          // 1010
  void OnShapeClicked();                         // 1018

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
