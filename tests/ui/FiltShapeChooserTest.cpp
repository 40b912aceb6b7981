// The family chooser: the picture each radio button shows, hiding and
// showing again, and that exactly one picture is held at a time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Platform.h"
#include "ui/ControlIds.h"
#include "ui/FiltShape.h"
#include "ui/resources/FamilyPictures.h"
#include "ui/resources/ModuleResources.h"

namespace {

// Drives the chooser through simulated clicks, keys and the close box, then compares what it shows
// with the module's bitmap resources pixel by pixel. Picture finds a resource by id, ShowsPicture
// compares a DC with its grey levels, and WindowShowsPicture does so for the window at the
// chooser's picture offset. The Chooser fixture creates a hidden dialog, so tests call Show before
// they click or read the window. The lifetime tests build their own chooser.
const BitmapResource& Picture(int32_t id) {
  const BitmapResource* picture = FindBitmapResource(VirelanceModule(), id);
  EXPECT_NE(picture, nullptr) << id;
  return *picture;
}

// Whether the DC shows the resource's pixels with their top-left corner at (x, y).
bool ShowsPicture(HDC dc, int x, int y, int32_t id) {
  const BitmapResource& picture = Picture(id);
  for (int row = 0; row < picture.height; ++row)
    for (int column = 0; column < picture.width; ++column) {
      // One byte per pixel, row after row without padding: at width 230, column 5 of row 2 is at
      // index 2 * 230 + 5 = 465.
      const uint8_t level = picture.grey[static_cast<size_t>(row * picture.width + column)];
      const COLORREF expected = RGB(level, level, level);
      if (GetPixel(dc, x + column, y + row) != expected) return false;
    }
  return true;
}

bool WindowShowsPicture(HWND window, int32_t id) {
  HDC dc = GetDC(window);
  const bool shown = ShowsPicture(dc, FiltShape::kPictureX, FiltShape::kPictureY, id);
  ReleaseDC(window, dc);
  return shown;
}

bool IsChecked(HWND dialog, int id) {
  return SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

class Chooser : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a null window.
    ASSERT_TRUE(chooser->Create());
    window = chooser->m_hWnd;
  }
  void Show() {
    ShowWindow(window, SW_SHOW);
    // Runs the pending paint, so that pixels can be read from the window right afterwards.
    PumpMessages();
  }
  // A failed assertion leaves only this helper: the failure is recorded, but the calling test goes
  // on.
  void Click(int id) { ASSERT_TRUE(SimulateClickControl(GetDlgItem(window, id))); }

  std::unique_ptr<FiltShape> chooser = std::make_unique<FiltShape>();
  HWND window = nullptr;
};

TEST_F(Chooser, IsCreatedHiddenWithButterworthShownFirst) {
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(chooser->ShownPicture(), IDB_BUTTERWORTH);
  EXPECT_TRUE(IsChecked(window, IDC_BUTTERWORTH));
  // The surface holds the bitmap itself, so its corner is at (0, 0) and it can be compared while
  // the window is still hidden.
  EXPECT_TRUE(ShowsPicture(chooser->PictureSurface(), 0, 0, IDB_BUTTERWORTH));
  Show();
  EXPECT_TRUE(WindowShowsPicture(window, IDB_BUTTERWORTH));
}

struct ButtonCase {
  int button;
  int32_t picture;
};
class ChooserButtons : public Chooser, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ChooserButtons, EachButtonShowsItsOwnPicture) {
  Show();
  Click(IDC_ELLIPTIC);  // start away from each case's picture
  // In the Butterworth case the next click hits the button already chosen, which covers choosing
  // the same family twice.
  Click(IDC_BUTTERWORTH);
  const ButtonCase& c = GetParam();
  Click(c.button);
  EXPECT_EQ(chooser->ShownPicture(), c.picture);
  EXPECT_TRUE(IsChecked(window, c.button));
  EXPECT_FALSE(IsChecked(window, IDC_BESSEL));
  for (const FamilyEntry& other : kAllFamilies) {
    if (other.chooserButton != c.button) {
      EXPECT_FALSE(IsChecked(window, other.chooserButton)) << other.displayName;
    }
  }
  EXPECT_TRUE(ShowsPicture(chooser->PictureSurface(), 0, 0, c.picture));
  EXPECT_TRUE(WindowShowsPicture(window, c.picture));  // repainted at once
}

// Literal ids instead of the IDB_ names pin the numbers themselves: renumbering a constant fails
// here.
INSTANTIATE_TEST_SUITE_P(ButtonToResource, ChooserButtons,
                         testing::Values(ButtonCase{IDC_BUTTERWORTH, 1001}, ButtonCase{IDC_ELLIPTIC, 1002},
                                         ButtonCase{IDC_CHEBY1, 1003}, ButtonCase{IDC_CHEBY2, 1004}));

TEST_F(Chooser, ClosingHidesAndShowingAgainKeepsTheLastPicture) {
  Show();
  Click(IDC_CHEBY2);
  ASSERT_TRUE(SimulateCloseBox(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(IsWindow(window));
  Show();
  EXPECT_EQ(chooser->ShownPicture(), IDB_CHEBY2);
  EXPECT_TRUE(IsChecked(window, IDC_CHEBY2));
  EXPECT_TRUE(WindowShowsPicture(window, IDB_CHEBY2));
}

TEST_F(Chooser, ReturnDoesNothingAndEscapeHides) {
  Show();
  // Keys go to the focused window, so a control of the dialog needs the focus first.
  ASSERT_TRUE(SimulateFocus(GetDlgItem(window, IDC_ELLIPTIC)));
  SimulateKey(VK_RETURN, '\r');
  EXPECT_TRUE(IsWindowVisible(window));
  SimulateKey(VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(Chooser, HoldsExactlyOnePictureWhileSwitching) {
  Show();
  // Taken with the first picture already loaded, so an equal count after a click means the old
  // bitmap was freed when the new one came.
  const int objects = GetGdiObjectCount();
  for (int round = 0; round < 5; ++round)
    for (int button : {IDC_ELLIPTIC, IDC_CHEBY1, IDC_CHEBY1, IDC_CHEBY2, IDC_BUTTERWORTH}) {
      Click(button);
      ASSERT_EQ(GetGdiObjectCount(), objects);
    }
  SIZE size;
  ASSERT_NE(GetObjectBitmapSize(GetCurrentObject(chooser->PictureSurface(), OBJ_BITMAP), &size), 0);
  EXPECT_EQ(size.cx, 230);
  EXPECT_EQ(size.cy, 169);
}

TEST(ChooserLifetime, DestructionReleasesTheSurfaceAndItsPicture) {
  // Counted before the inner block, whose end runs the destructor ahead of the comparison.
  const int objects = GetGdiObjectCount(), windows = GetWindowCount();
  {
    FiltShape chooser;
    ASSERT_TRUE(chooser.Create());
  }
  EXPECT_EQ(GetGdiObjectCount(), objects);
  EXPECT_EQ(GetWindowCount(), windows);
}

TEST(ChooserLifetime, ComesFromTheModulesOwnResourcesWhateverTheContext) {
  // Another module's context (here: none) is current, as in the host.
  const ScopedResourceContext host(nullptr);
  FiltShape chooser;
  ASSERT_TRUE(chooser.Create());
  EXPECT_EQ(chooser.ShownPicture(), IDB_BUTTERWORTH);
  // Create has to leave the caller's context as it found it, here null.
  EXPECT_EQ(GetResourceHandle(), nullptr);
}

}  // namespace
