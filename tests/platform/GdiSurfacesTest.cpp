// Memory surfaces, bitmaps, brushes and rectangle copies.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/SurfacePixels.h"

namespace {

// Every test must leave as many live GDI objects as it found.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { objectsBefore_ = GetGdiObjectCount(); }
  // Runs after the test body's local objects are destroyed, so surfaces released by a destructor
  // are already gone from the count.
  void TearDown() override { EXPECT_EQ(GetGdiObjectCount(), objectsBefore_); }

 private:
  int objectsBefore_ = 0;
};

// A memory DC with its own bitmap, released in the usual order.
struct MemorySurface {
  // The order of these members matters: they are initialised as declared, the bitmap needs the DC,
  // and the selection needs both.
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  MemorySurface(int width, int height)
      : dc(CreateCompatibleDC(nullptr)),
        bitmap(CreateCompatibleBitmap(dc, width, height)),
        previous(SelectObject(dc, bitmap)) {}
  // A selected bitmap cannot be deleted, so the previous one is put back first. After that the DC
  // and the bitmap are both free to go.
  ~MemorySurface() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// The right and bottom edges are not part of the rectangle: {3, 2, 7, 5} fills columns 3 to 6 and
// rows 2 to 4, which is 12 pixels.
TEST_F(GdiTest, FillRectFillsExactlyTheHalfOpenRectangle) {
  MemorySurface s(20, 10);
  const HBRUSH brush = CreateSolidBrush(RGB(130, 130, 130));
  const RECT rect{3, 2, 7, 5};
  EXPECT_NE(FillRect(s.dc, &rect, brush), 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
      EXPECT_EQ(GetPixel(s.dc, x, y), inside ? RGB(130, 130, 130) : RGB(0, 0, 0)) << x << "," << y;
    }
  // Rectangles reaching past the surface are clipped.
  const RECT huge{-1000000, -5, 2000000000, 3};
  EXPECT_NE(FillRect(s.dc, &huge, brush), 0);
  // The large rectangle ends before row 3, so row 2 is filled up to the last column and row 3
  // stays black there. Column 19 lies outside the first fill, so that one cannot disturb the
  // check.
  EXPECT_EQ(GetPixel(s.dc, 19, 2), RGB(130, 130, 130));
  EXPECT_EQ(GetPixel(s.dc, 19, 3), RGB(0, 0, 0));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiTest, GetPixelOutsideTheSurfaceIsInvalid) {
  MemorySurface s(4, 3);
  // One point just past each of the four sides; on a 4 by 3 surface the last valid pixel is (3,
  // 2). CLR_INVALID cannot be mistaken for a colour, because RGB leaves the top byte zero.
  for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {4, 0}, {0, 3}, {0, -1}}})
    EXPECT_EQ(GetPixel(s.dc, x, y), CLR_INVALID);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST_F(GdiTest, BitBltCopiesARectangleExactly) {
  MemorySurface src(16, 12), dst(16, 12);
  // Each pixel gets a colour of its own (x * 10 reaches 150 and y * 20 reaches 220, both within a
  // byte), so a copy that is off by one row or column shows up.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      SetPixel(src.dc, x, y, RGB(static_cast<BYTE>(x * 10), static_cast<BYTE>(y * 20), 7));
  ASSERT_TRUE(BitBlt(dst.dc, 5, 4, 6, 3, src.dc, 2, 1, SRCCOPY));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // The target starts at (5, 4) and the source at (2, 1), so a copied pixel comes from three
      // columns left and three rows up: (5, 4) receives the colour of (2, 1), RGB(20, 20, 7).
      const bool inside = x >= 5 && x < 11 && y >= 4 && y < 7;
      const COLORREF expected =
          inside ? RGB(static_cast<BYTE>((x - 3) * 10), static_cast<BYTE>((y - 3) * 20), 7) : RGB(0, 0, 0);
      EXPECT_EQ(GetPixel(dst.dc, x, y), expected) << x << "," << y;
    }
}

TEST_F(GdiTest, BitBltClipsAndHandlesOverlapWithinOneSurface) {
  MemorySurface s(8, 1);
  // The red value records the column a pixel started in, so the copies below can be traced.
  for (int x = 0; x < 8; ++x) SetPixel(s.dc, x, 0, RGB(static_cast<BYTE>(x), 0, 0));
  // Shift right by two within the same row: every source pixel is read first.
  ASSERT_TRUE(BitBlt(s.dc, 2, 0, 100, 1, s.dc, 0, 0, SRCCOPY));
  // The width of 100 is cut to the six columns from 2 to 7. Copying left to right in place would
  // read pixels already overwritten and give 0, 1, 0, 1, 0, 1, 0, 1.
  const std::array<int, 8> expected = {0, 1, 0, 1, 2, 3, 4, 5};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(s.dc, x, 0), RGB(static_cast<BYTE>(expected[x]), 0, 0));
  // Rectangles partly outside either surface copy only what exists on both:
  // columns -3..1 from 4..8, of which only 0 <- 7 is inside both.
  EXPECT_TRUE(BitBlt(s.dc, -3, 0, 5, 1, s.dc, 4, 0, SRCCOPY));
  // Column 7 held 5 after the first copy, so 5 arrives here. Column 1 would need source column 8,
  // which does not exist, and keeps its value.
  EXPECT_EQ(GetPixel(s.dc, 0, 0), RGB(5, 0, 0));
  EXPECT_EQ(GetPixel(s.dc, 1, 0), RGB(1, 0, 0));
  EXPECT_FALSE(BitBlt(s.dc, 0, 0, 1, 1, s.dc, 0, 0, 0x00EE0086));  // only plain copies
  EXPECT_FALSE(BitBlt(s.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST_F(GdiTest, SelectObjectReturnsThePreviousBitmap) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP a = CreateCompatibleBitmap(dc, 5, 5);
  const HBITMAP b = CreateCompatibleBitmap(dc, 7, 3);
  // The DC's original bitmap, needed later to release b from the DC.
  const HGDIOBJ stock = SelectObject(dc, a);
  ASSERT_NE(stock, nullptr);
  SIZE size;
  ASSERT_NE(GetObjectBitmapSize(stock, &size), 0);  // the 1x1 bitmap of a new memory DC
  EXPECT_EQ(size.cx, 1);
  EXPECT_EQ(size.cy, 1);
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), b);
  SIZE dcSize;
  // The size of a memory DC is that of the bitmap selected into it.
  ASSERT_TRUE(GetDcSize(dc, &dcSize));
  EXPECT_EQ(dcSize.cx, 7);
  EXPECT_EQ(dcSize.cy, 3);
  // A bitmap selected into one DC cannot be selected into another.
  const HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, b), nullptr);
  // Selecting the original bitmap again frees b. From here neither a nor b is selected, so both
  // can be deleted.
  EXPECT_EQ(SelectObject(dc, stock), b);
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_TRUE(DeleteObject(b));
}

TEST_F(GdiTest, DeleteObjectRefusesASelectedBitmapUntilItsDcIsGone) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  // The previous bitmap is not kept, because this test never selects it back: deleting the DC is
  // what ends the selection.
  SelectObject(dc, bitmap);
  // The refusal must leave the bitmap whole, since the DC still draws on it.
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));  // still intact
  // Deleting the DC first and the bitmap after it, as the plot window does.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));  // already gone
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(GdiTest, WrongHandlesAreRefused) {
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HDC dc = CreateCompatibleDC(nullptr);
  const RECT rect{0, 0, 1, 1};
  EXPECT_EQ(FillRect(dc, &rect, nullptr), 0);
  EXPECT_EQ(FillRect(dc, nullptr, brush), 0);
  EXPECT_EQ(CreateCompatibleBitmap(reinterpret_cast<HDC>(brush), 2, 2), nullptr);  // a brush is not a DC
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(brush)));
  SIZE size;
  EXPECT_EQ(GetObjectBitmapSize(brush, &size), 0);
  // Both sides must be at least 1; zero and negative sizes yield no bitmap.
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 5, -1), nullptr);
  // The refused calls must not have damaged the real DC and brush, so both deletions still
  // succeed.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiTest, ABrushSelectedIntoADcIsKeptUntilDeselected) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  const HGDIOBJ previous = SelectObject(dc, brush);
  // A new DC starts with the stock white brush selected, and that is what comes back here.
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(brush));
  // Selecting the old brush returns the test's own, which is then no longer in use and can be
  // deleted.
  EXPECT_EQ(SelectObject(dc, previous), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // harmless, stays usable
  EXPECT_TRUE(DeleteDC(dc));
}

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
// Words of 0xAARRGGBB, row by row. The last one has zero alpha, yet the test expects its colour to
// come through as RGB(0x40, 0x50, 0x60), so alpha does not affect what is read.
constexpr std::array<uint32_t, 6> kPicture = {kWhite, kBlack, 0xFF102030, kBlack, kWhite, 0x00405060};
constexpr std::array<uint32_t, 2> kShort = {kWhite, kWhite};
// One byte per pixel: three levels fit the 3 by 1 picture but fall short of the four that a 2 by 2
// picture needs.
constexpr std::array<uint8_t, 3> kGrey = {0, 0x80, 0xFF};
// Id 1003 is left out on purpose, as the test below uses it for a missing resource.
constexpr std::array<BitmapResource, 4> kBitmaps = {
    BitmapResource{1001, 3, 2, kPicture},
    BitmapResource{1002, 3, 2, kShort},  // fewer pixels than its size needs
    BitmapResource{1004, 3, 1, {}, kGrey},
    BitmapResource{1005, 2, 2, {}, kGrey},  // fewer grey levels than its size needs
};
// Registered by address, so it must outlive the registration; at namespace scope it does.
const ModuleResources kResources{{}, kBitmaps};

TEST_F(GdiTest, LoadBitmapCopiesTheModulesPixels) {
  const HINSTANCE module = RegisterModuleResources("gdi-test", &kResources);
  const HBITMAP bitmap = LoadBitmap(module, 1001);
  ASSERT_NE(bitmap, nullptr);
  SIZE size;
  ASSERT_NE(GetObjectBitmapSize(bitmap, &size), 0);
  EXPECT_EQ(size.cx, 3);
  EXPECT_EQ(size.cy, 2);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  const std::array<COLORREF, 6> expected = {RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0x10, 0x20, 0x30),
                                            RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0x40, 0x50, 0x60)};
  // Pixels are stored row by row, so index i is column i % 3 of row i / 3; index 5 is (2, 1).
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetPixel(dc, i % 3, i / 3), expected[static_cast<size_t>(i)]) << i;
  SelectObject(dc, previous);
  EXPECT_TRUE(DeleteObject(bitmap));

  // A grey picture: every level becomes an opaque grey pixel.
  const HBITMAP grey = LoadBitmap(module, 1004);
  ASSERT_NE(grey, nullptr);
  SelectObject(dc, grey);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255));
  // The picture has to leave the DC before it can be deleted. The handle saved at the first
  // selection serves again, since the DC went back to it in between.
  SelectObject(dc, previous);
  EXPECT_TRUE(DeleteObject(grey));

  EXPECT_EQ(LoadBitmap(module, 1003), nullptr);  // missing id
  EXPECT_EQ(LoadBitmap(module, 1002), nullptr);  // malformed resource
  EXPECT_EQ(LoadBitmap(module, 1005), nullptr);  // malformed grey resource
  DeleteDC(dc);
  {
    // No module named: the current resource context decides.
    const ScopedResourceContext context(module);
    const HBITMAP fromContext = LoadBitmap(nullptr, 1001);
    EXPECT_NE(fromContext, nullptr);
    DeleteObject(fromContext);
  }
  // The context ended with the block above, so a null module no longer leads to these resources,
  // although they are still registered.
  EXPECT_EQ(LoadBitmap(nullptr, 1001), nullptr);
  UnregisterModuleResources(module);
}

TEST_F(GdiTest, SurfaceDcKeepsTopLeftContentWhenResized) {
  const HDC dc = CreateSurfaceDC(4, 4);
  ASSERT_NE(dc, nullptr);
  SetPixel(dc, 1, 1, RGB(200, 100, 50));
  SetPixel(dc, 3, 3, RGB(1, 1, 1));
  // Growing to 10 columns and shrinking to 2 rows tests both directions at once: (1, 1) survives,
  // (3, 3) is cut off, and columns 4 to 9 are new and black.
  ASSERT_TRUE(ResizeSurfaceDC(dc, 10, 2));
  SIZE size;
  ASSERT_TRUE(GetDcSize(dc, &size));
  EXPECT_EQ(size.cx, 10);
  EXPECT_EQ(size.cy, 2);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(200, 100, 50));
  EXPECT_EQ(GetPixel(dc, 9, 1), RGB(0, 0, 0));
  // A window surface has no bitmap to exchange.
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  // The refused bitmap was not selected anywhere, so it can be deleted straight away.
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  EXPECT_TRUE(DeleteObject(bitmap));
  // Cairo drawing on the DC lands in its pixels.
  cairo_t* cr = CreateDcCairo(dc);
  ASSERT_NE(cr, nullptr);
  cairo_set_source_rgb(cr, 0, 1, 0);
  // The rectangle covers one whole pixel, so no edge is blended and the green arrives at full
  // strength. Column 5 exists only since the resize.
  cairo_rectangle(cr, 5, 0, 1, 1);
  cairo_fill(cr);
  // The context is released before the pixel is read and before its DC is deleted.
  cairo_destroy(cr);
  EXPECT_EQ(GetPixel(dc, 5, 0), RGB(0, 255, 0));
  EXPECT_FALSE(ResizeSurfaceDC(nullptr, 3, 3));
  EXPECT_TRUE(DeleteDC(dc));
}

// Pixels are made when first used; until then they are black, whatever
// reads, copies, resizes or writes them out first.
TEST_F(GdiTest, PixelsNeverDrawnAreBlackToEveryUse) {
  struct Case {
    const char* use;
    // A lambda without captures converts to this plain function pointer. Each one creates and
    // releases its own surfaces and returns the colour it saw.
    COLORREF (*seen)();
  };
  const Case cases[] = {
      {"read",
       [] {
         MemorySurface s(3, 3);
         return GetPixel(s.dc, 2, 2);
       }},
      {"resized, then read",
       [] {
         const HDC dc = CreateSurfaceDC(2, 2);
         ResizeSurfaceDC(dc, 5, 4);
         SIZE size{};
         GetDcSize(dc, &size);
         // A wrong size returns CLR_INVALID, which is not black, so a failed resize fails the case
         // as well.
         const COLORREF seen = size.cx == 5 && size.cy == 4 ? GetPixel(dc, 4, 3) : CLR_INVALID;
         DeleteDC(dc);
         return seen;
       }},
      {"copied onto a drawn one",
       [] {
         MemorySurface from(2, 2), to(2, 2);
         // Painted first, so that black afterwards proves the undrawn source was really copied and
         // not skipped.
         SetPixel(to.dc, 1, 1, RGB(9, 9, 9));
         BitBlt(to.dc, 0, 0, 2, 2, from.dc, 0, 0, SRCCOPY);
         return GetPixel(to.dc, 1, 1);
       }},
      {"drawn on beside",
       [] {
         const HDC dc = CreateSurfaceDC(3, 1);
         // Drawing one pixel brings the whole buffer into being; its untouched neighbour must
         // still be black.
         SetPixel(dc, 0, 0, RGB(255, 255, 255));
         const COLORREF seen = GetPixel(dc, 2, 0);
         DeleteDC(dc);
         return seen;
       }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.seen(), RGB(0, 0, 0)) << c.use;
}

TEST(SurfacePixels, AreMadeWithEveryWordZeroAndKeepTheirContentWhenResized) {
  SurfacePixels pixels(3, 2);
  ASSERT_TRUE(pixels.Resize(4, 3));  // before they are made: only the size changes
  cairo_surface_t* surface = pixels.Surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 4);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 3);
  // Asks for the surface on each call, because a resize may replace it. The flush finishes pending
  // drawing before memory is read directly, and the stride counts bytes, so the row is found
  // before the cast to words.
  const auto words = [&](int y) {
    cairo_surface_t* s = pixels.Surface();
    cairo_surface_flush(s);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
  };
  // Looks at the raw words, which GetPixel would not show: a new pixel is 0, not the opaque black
  // 0xFF000000.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(words(y)[x], 0u) << x << "," << y;
  words(1)[2] = 0x00123456;
  // Cairo has to be told that its memory was changed behind its back before the surface is used
  // again.
  cairo_surface_mark_dirty(pixels.Surface());
  ASSERT_TRUE(pixels.Resize(6, 2));
  EXPECT_EQ(pixels.Width(), 6);
  EXPECT_EQ(pixels.Height(), 2);
  // The word keeps its row and column although wider rows place it at a different offset. Column 5
  // is new and has to be zero.
  EXPECT_EQ(words(1)[2], 0x00123456u);
  EXPECT_EQ(words(1)[5], 0u);
}

TEST_F(GdiTest, ObjectCountsFollowCreationAndDeletion) {
  const int before = GetGdiObjectCount();
  const int dcsBefore = GetDcCount();
  std::vector<HGDIOBJ> objects;
  const HDC dc = CreateCompatibleDC(nullptr);
  objects.push_back(CreateCompatibleBitmap(dc, 3, 3));
  objects.push_back(CreateSolidBrush(RGB(1, 1, 1)));
  // The DC, the bitmap and the brush make three, so DCs count as GDI objects too, besides having a
  // count of their own.
  EXPECT_EQ(GetGdiObjectCount(), before + 3);
  EXPECT_EQ(GetDcCount(), dcsBefore + 1);
  // Neither the bitmap nor the brush was ever selected, so the order of deletion is free here.
  DeleteDC(dc);
  for (const HGDIOBJ o : objects) DeleteObject(o);
  EXPECT_EQ(GetGdiObjectCount(), before);
  EXPECT_EQ(GetDcCount(), dcsBefore);
}

}  // namespace
