#pragma once
// The family chooser: a small modeless window that explains the filter
// families with one magnitude sketch at a time and a radio button per family.
// It is purely illustrative; it changes no filter specification.
#include <cstdint>

#include "platform/Afx.h"
#include "platform/Gdi.h"
#include "protocol/FilterCodes.h"

class FiltShape : public CDialog {
 public:
  FiltShape();
  ~FiltShape() override;
  FiltShape(const FiltShape&) = delete;
  FiltShape& operator=(const FiltShape&) = delete;

  // Creates the hidden window from IDD_FILTSHAPE of the module's own
  // resources, without a parent; the Butterworth picture is loaded and checked.
  BOOL Create();

  // The radio buttons' handler: shows the family's picture (the buttons and
  // pictures of kAllFamilies).
  void OnFamilyButton(const FamilyEntry& family);

  // The surface that holds the picture shown, and the picture's resource id
  // (0 before the first picture is loaded).
  HDC PictureSurface() const { return pictureSurface_; }
  int32_t ShownPicture() const { return shownPicture_; }

  static constexpr int kPictureX = 10, kPictureY = 10, kPictureWidth = 230, kPictureHeight = 169;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowPicture(int32_t resourceId, bool repaint);
  void OnPaint();

  HDC pictureSurface_ = nullptr;
  HBITMAP picture_ = nullptr;  // the one picture selected into pictureSurface_
  int32_t shownPicture_ = 0;
  CButton besselButton_;  // the hidden "Bessel" button; nothing reads or changes it
};
