// Rendering a dialog with its frame and controls to an image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "WindowTestSupport.h"

namespace {

TEST(Render, DialogRendersAtItsOuterSizeWithFrameCaptionAndControls) {
  const TestDialog dialog(100);
  // Checked before rendering, so the drawing of a set check box is exercised as well.
  SendMessage(dialog.item(14), BM_SETCHECK, BST_CHECKED, 0);
  ShowWindow(dialog.window, SW_SHOW);
  const HDC image = RenderWindowToDc(dialog.window);
  ASSERT_NE(image, nullptr);
  SIZE size;
  GetDcSize(image, &size);
  // The template's 408 by 165 dialog units make 612 by 268 pixels. The frame adds 3 on each side
  // and the caption 18 on top: 612 + 6 = 618 and 268 + 18 + 6 = 292.
  EXPECT_EQ(size.cx, 618);
  EXPECT_EQ(size.cy, 292);
  const POINT origin = RenderClientOrigin(dialog.window);
  // The client area starts after the 3-pixel frame and the 18-pixel caption, hence 3 and 21; the
  // pixel checks below add these to client positions.
  EXPECT_EQ(origin.x, 3);
  EXPECT_EQ(origin.y, 21);
  EXPECT_EQ(GetPixel(image, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));  // raised frame
  const COLORREF caption = GetPixel(image, 4, 10);                    // the caption bar's dark blue start
  EXPECT_LT(GetRValue(caption), 8);
  EXPECT_GE(GetBValue(caption), 128);
  // Client point 300, 260 lies below the lowest control and still inside the height of 268.
  EXPECT_EQ(GetPixel(image, 3 + 300, 21 + 260), GetSysColor(COLOR_BTNFACE));  // dialog face
  // The edit's white field, inside its sunken edge (client at 56, 82).
  EXPECT_EQ(GetPixel(image, 3 + 56 + 60, 21 + 82 + 2), GetSysColor(COLOR_WINDOW));
  // The edit's outer corner is at 54, 80, two pixels up and left of its client area, so this hits
  // the dark line of the sunken edge.
  EXPECT_EQ(GetPixel(image, 3 + 54, 21 + 80), GetSysColor(COLOR_BTNSHADOW));
  DeleteDC(image);
}

TEST(Render, DisabledAndHiddenControlsLookSo) {
  const TestDialog dialog(100);
  ShowWindow(dialog.window, SW_SHOW);
  // The disabled edit 18 (136, 121 du -> 204, 197 px) shows the face colour, not white.
  const HDC image = RenderWindowToDc(dialog.window);
  // Ten pixels in from the corner is past the edge, so the fill itself is sampled.
  EXPECT_EQ(GetPixel(image, 3 + 204 + 10, 21 + 197 + 10), GetSysColor(COLOR_BTNFACE));
  DeleteDC(image);
}

TEST(Render, PngFileIsWritten) {
  const TestDialog dialog(200);
  ShowWindow(dialog.window, SW_SHOW);
  const char* path = "render_test_dialog.png";
  ASSERT_TRUE(RenderWindowToPng(dialog.window, path));
  FILE* file = std::fopen(path, "rb");
  ASSERT_NE(file, nullptr);
  // A PNG file opens with 8 signature bytes, then the header chunk's length and type, 4 bytes
  // each. The width follows at byte 16 and the height at 20, so 24 bytes suffice.
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  std::remove(path);
  EXPECT_EQ(header[1], 'P');
  // PNG stores its numbers with the high byte first, whatever the machine's order.
  const auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), DialogUnits::ToPixelsX(227) + 6);
  // 118 units are 192 pixels; with the caption's 18 and the frame's 6 the image is 216 high.
  EXPECT_EQ(be32(20), DialogUnits::ToPixelsY(118) + 18 + 6);
  EXPECT_FALSE(RenderWindowToPng(nullptr, path));
}

TEST(Render, OpenListIsDrawnOverTheDialog) {
  const TestDialog dialog(100);
  ShowWindow(dialog.window, SW_SHOW);
  const HWND list = dialog.item(11);
  for (const char* name : {"Butterworth", "Chebyshev I"})
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // The entry chosen here is the one the open list highlights.
  SendMessage(list, CB_SETCURSEL, 1, 0);
  SimulateClickControl(list);
  const RECT open = GetComboListRect(list);
  const HDC image = RenderWindowToDc(dialog.window);
  const POINT origin = RenderClientOrigin(dialog.window);
  // The frame of the list, then the highlighted second entry.
  EXPECT_EQ(GetPixel(image, origin.x + open.left, origin.y + open.top + 5), GetSysColor(COLOR_WINDOWFRAME));
  // One pixel of frame, 13 for the first row and 6 more end up in the middle of the second row; 3
  // pixels from the right edge keeps clear of the text.
  EXPECT_EQ(GetPixel(image, origin.x + open.right - 3, origin.y + open.top + 1 + 13 + 6),
            GetSysColor(COLOR_HIGHLIGHT));
  // Set the variable to a directory to keep the image for viewing; the checks do not depend on it.
  if (const char* dir = std::getenv("VIRELANCE_RENDER_DIR"); dir != nullptr)
    WriteDcToPng(image, (std::string(dir) + "/open_list.png").c_str());
  DeleteDC(image);
}

}  // namespace
