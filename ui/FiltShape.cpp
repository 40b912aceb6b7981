/*
 * Shows one family sketch at a time by keeping its bitmap selected in a memory surface and copying
 * that surface on each paint. OnInitDialog makes the surface before it loads the first picture;
 * after that a radio button click travels from OnCommand through OnFamilyButton to ShowPicture,
 * which swaps the bitmap and repaints. The object owns both the surface and the bitmap until its
 * destructor.
 */
#include "ui/FiltShape.h"

#include "platform/Resources.h"
#include "platform/Window.h"
#include "ui/ControlIds.h"
#include "ui/resources/ModuleResources.h"

FiltShape::FiltShape() : CDialog(IDD_FILTSHAPE) {}

FiltShape::~FiltShape() {
  // Deleting the surface deselects the picture, which can then be deleted.
  if (pictureSurface_ != nullptr) DeleteDC(pictureSurface_);
  if (picture_ != nullptr) DeleteObject(picture_);
}

BOOL FiltShape::Create() {
  const ScopedResourceContext moduleResources(VirelanceModule());
  return CDialog::Create(IDD_FILTSHAPE, nullptr);
}

void FiltShape::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_BESSEL, besselButton_);
}

BOOL FiltShape::OnInitDialog() {
  const ScopedResourceContext moduleResources(VirelanceModule());
  CDialog::OnInitDialog();
  HDC screen = ::GetDC(m_hWnd);
  pictureSurface_ = CreateCompatibleDC(screen);
  ::ReleaseDC(m_hWnd, screen);
  ShowPicture(IDB_BUTTERWORTH, false);
  ::SendMessage(::GetDlgItem(m_hWnd, IDC_BUTTERWORTH), BM_SETCHECK, BST_CHECKED, 0);
  return TRUE;
}

BOOL FiltShape::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    for (const FamilyEntry& family : kAllFamilies) {
      if (id == family.chooserButton) {
        OnFamilyButton(family);
        return TRUE;
      }
    }
    // Returning TRUE ends the handling, so a click on this button does not reach
    // CDialog::OnCommand.
    if (id == IDC_BESSEL) return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The hidden default button "Close" (Return) does nothing; the close box and
// Escape end the dialog the platform's way, which hides it.
void FiltShape::OnOK() {}

void FiltShape::OnFamilyButton(const FamilyEntry& family) { ShowPicture(family.picture, true); }

void FiltShape::ShowPicture(int32_t resourceId, bool repaint) {
  const ScopedResourceContext moduleResources(VirelanceModule());
  HBITMAP loaded = LoadBitmap(VirelanceModule(), resourceId);
  // A picture that cannot be loaded leaves the previous one on the surface.
  if (loaded != nullptr && SelectObject(pictureSurface_, loaded) != nullptr) {
    // The selection above has just released the old bitmap, and GDI does not delete one that is
    // still selected into a device context. On the first call picture_ is null, so the surface's
    // initial bitmap is left alone.
    if (picture_ != nullptr) DeleteObject(picture_);
    picture_ = loaded;
    shownPicture_ = resourceId;
  } else if (loaded != nullptr) {
    // A bitmap the surface refused has no owner yet, so it is freed here and picture_ keeps the
    // old one.
    DeleteObject(loaded);
  }
  if (repaint) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
  }
}

LRESULT FiltShape::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void FiltShape::OnPaint() {
  PAINTSTRUCT paint;
  HDC windowDc = ::BeginPaint(m_hWnd, &paint);
  BitBlt(windowDc, kPictureX, kPictureY, kPictureWidth, kPictureHeight, pictureSurface_, 0, 0, SRCCOPY);
  ::EndPaint(m_hWnd, &paint);
}
