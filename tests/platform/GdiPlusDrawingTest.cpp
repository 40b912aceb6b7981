// The flat 2-D graphics calls on a memory surface, with the plot's own
// transforms: plot (x, y) -> pixel (x + 30, 20 - y), label (u, v) -> pixel
// (u + 30, 20 + v).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Gdi.h"
#include "platform/GdiPlus.h"

namespace {

// Draws lines, text and curves on a 306 by 198 memory bitmap through a graphics object and checks
// the outcome by reading single pixels back through the DC. The fixture starts the library before
// it makes the DC, bitmap and graphics object, and its teardown counts live objects before
// shutting down, so a leaked pen or path fails the test that made it. A typical test sets a world
// transform and smoothing, strokes a path, then compares pixels or the bounding box of the ink
// with the grey background. The tests at the end work without the fixture and cover start-up
// counting and font name mapping.
constexpr int kWidth = 306, kHeight = 198;
constexpr COLORREF kBackground = RGB(0x82, 0x82, 0x82);

// ARGB keeps red in bits 16 to 23, COLORREF keeps it in the lowest byte, so the channels are taken
// apart and packed again. 0xFF123456 becomes RGB(0x12, 0x34, 0x56), which is 0x00563412; alpha is
// dropped.
constexpr COLORREF ToColorRef(ARGB c) {
  return RGB(static_cast<BYTE>((c >> 16) & 0xFF), static_cast<BYTE>((c >> 8) & 0xFF),
             static_cast<BYTE>(c & 0xFF));
}

// A started library, a plot-sized memory surface cleared to the panel grey,
// and a graphics object on it; the test must delete what it creates.
class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything is created, so that TearDown can compare against a count without this
    // test's DC and bitmap.
    gdiBefore_ = GetGdiObjectCount();
    // A failed ASSERT here makes the framework skip the test body, but TearDown still runs.
    ASSERT_EQ(GdiplusStartup(&token_, &input_, nullptr), Ok);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    // The bitmap that came with the DC is kept, because TearDown has to select it again before the
    // test's own bitmap can be deleted.
    previous_ = SelectObject(dc_, bitmap_);
    ASSERT_EQ(GdipCreateFromHDC(dc_, &graphics_), Ok);
    // The same grey as kBackground, written as ARGB. InkIn and the background checks rely on the
    // two being equal.
    ASSERT_EQ(GdipGraphicsClear(graphics_, 0xFF828282), Ok);
  }
  void TearDown() override {
    // The graphics object draws on dc_, so it goes first, while the DC and its bitmap still exist.
    EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
    // Must come after the graphics object is deleted and before shutdown: by now each pen, path,
    // matrix, family and format of the test has to be gone.
    EXPECT_EQ(GdipGetLiveObjectCount(), 0);
    GdiplusShutdown(token_);
    // Puts the original bitmap back so that bitmap_ is no longer selected when it is deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    EXPECT_EQ(GetGdiObjectCount(), gdiBefore_);
  }

  // The plot transform: (1, 0, 0, -1, 0, 0) with a translation by (30, -20) prepended.
  void SetPlotTransform() {
    // Prepending makes the translation act first: (x, y) becomes (x + 30, y - 20), and the flip
    // then gives (x + 30, 20 - y). Plot (0, 0) lands on pixel (30, 20).
    GpMatrix* matrix = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(1, 0, 0, -1, 0, 0, &matrix), Ok);
    ASSERT_EQ(GdipTranslateMatrix(matrix, 30, -20, MatrixOrderPrepend), Ok);
    ASSERT_EQ(GdipSetWorldTransform(graphics_, matrix), Ok);
    // Later drawing still uses the transform after this, so the graphics object works from its own
    // copy of the values.
    GdipDeleteMatrix(matrix);
  }
  // Negates y and nothing else. Set inside a container opened under the plot transform, it gives
  // (u, v) -> (u, -v) -> (u + 30, 20 + v), the label mapping.
  void SetFlip() {
    GpMatrix* flip = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(1, 0, 0, -1, 0, 0, &flip), Ok);
    ASSERT_EQ(GdipSetWorldTransform(graphics_, flip), Ok);
    GdipDeleteMatrix(flip);
  }
  // Strokes all the given lines, each as {x1, y1, x2, y2}, in one call with a pen one world unit
  // wide. The current world transform applies, so callers set it first. A failed ASSERT in here
  // leaves only this helper, not the calling test.
  void StrokeLines(std::initializer_list<std::array<REAL, 4>> lines, ARGB color) {
    GpPath* path = nullptr;
    GpPen* pen = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    ASSERT_EQ(GdipCreatePen1(color, 1, UnitWorld, &pen), Ok);
    for (const auto& l : lines) {
      // Without a new figure, the path would join the end of the previous line to the start of
      // this one with an extra segment.
      GdipStartPathFigure(path);
      GdipAddPathLine(path, l[0], l[1], l[2], l[3]);
      GdipClosePathFigure(path);
    }
    EXPECT_EQ(GdipDrawPath(graphics_, pen, path), Ok);
    GdipDeletePath(path);
    GdipDeletePen(pen);
  }
  // Reads through the DC, not the graphics object, so expected values are COLORREF and ARGB
  // constants need ToColorRef.
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

  // Bounding box of the pixels that differ from the background.
  struct Ink {
    // Starts inside out, so the first differing pixel sets all four sides. With no ink at all,
    // right stays -1 and left stays greater than right, which is how callers recognise an empty
    // area. The sides found are inclusive.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
  };
  // Takes half-open ranges and cuts them to the surface, so callers may pass a window that hangs
  // over an edge: columns 282 to 311 are searched only up to 305.
  Ink InkIn(int x0, int x1, int y0, int y1) const {
    Ink ink;
    for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x)
        if (Pixel(x, y) != kBackground) {
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  }

  GdiplusStartupInput input_;
  // Filled in by GdiplusStartup and handed back to GdiplusShutdown, which uses it to tell one
  // start-up from another.
  ULONG_PTR token_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  GpGraphics* graphics_ = nullptr;
  int gdiBefore_ = 0;
};

TEST_F(GdiplusTest, ClearSetsEveryPixelToTheExactColour) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Pixel(x, y), kBackground) << x << "," << y;
  // The transform does not matter to a clear.
  SetPlotTransform();
  // Three different channel values, because the grey used elsewhere would look the same with red
  // and blue swapped.
  ASSERT_EQ(GdipGraphicsClear(graphics_, 0xFF123456), Ok);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Pixel(x, y), RGB(0x12, 0x34, 0x56)) << x << "," << y;
}

// The matrix starts as a vertical flip. With prepend, the shift of -20 passes through the flip and
// becomes +20; with append, it is added after the flip and stays -20. The shift of 30 is the same
// either way because x is not flipped.
TEST_F(GdiplusTest, MatrixOrderDecidesWhichOperationActsFirst) {
  struct Case {
    GpMatrixOrder order;
    std::array<REAL, 6> expected;
  };
  for (const Case& c :
       {Case{MatrixOrderPrepend, {1, 0, 0, -1, 30, 20}}, Case{MatrixOrderAppend, {1, 0, 0, -1, 30, -20}}}) {
    GpMatrix* m = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(1, 0, 0, -1, 0, 0, &m), Ok);
    ASSERT_EQ(GdipTranslateMatrix(m, 30, -20, c.order), Ok);
    std::array<REAL, 6> elements{};
    ASSERT_EQ(GdipGetMatrixElements(m, elements.data()), Ok);
    // An exact float comparison works here, since all the values are small whole numbers.
    EXPECT_EQ(elements, c.expected) << c.order;
    GdipDeleteMatrix(m);
  }
}

// Under the identity a 1-wide line at x = 53 covers pixel column 53 exactly,
// with and without anti-aliasing.
TEST_F(GdiplusTest, UnitLineAtIntegerCoordinateCoversExactlyOnePixelColumn) {
  for (const SmoothingMode mode : {SmoothingModeAntiAlias, SmoothingModeNone}) {
    // Wipes the line left by the previous mode, which would otherwise let the second pass succeed
    // without drawing.
    GdipGraphicsClear(graphics_, 0xFF828282);
    ASSERT_EQ(GdipSetSmoothingMode(graphics_, mode), Ok);
    StrokeLines({{53, 5, 53, 50}}, 0xFF919191);
    // Leaves out the end rows 5 and 50, where the line may cover a pixel only in part. Pixel
    // centres lie on whole coordinates, so the stroke spans 52.5 to 53.5, exactly column 53.
    for (int y = 6; y < 50; ++y) {
      EXPECT_EQ(Pixel(53, y), RGB(0x91, 0x91, 0x91)) << mode << " row " << y;
      EXPECT_EQ(Pixel(52, y), kBackground) << mode << " row " << y;
      EXPECT_EQ(Pixel(54, y), kBackground) << mode << " row " << y;
    }
  }
}

// The three lines map to row 20 from column 30, to column 29 from row 0, and to column 286 from
// row 20. They run on past the right or bottom edge (column 336, row 218) and are clipped there.
TEST_F(GdiplusTest, FrameTopLineLandsOnPixelRow20) {
  SetPlotTransform();
  ASSERT_EQ(GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias), Ok);
  // The frame: top line, left line at x = -1, right line at x = W.
  StrokeLines({{0, 0, kWidth, 0}, {-1, 20, -1, -kHeight}, {256, 0, 256, -kHeight}}, 0xFF373737);
  const COLORREF frame = ToColorRef(0xFF373737);
  // Starts at 31 because column 30 holds the end of the line.
  for (int x = 31; x < kWidth; ++x) {
    EXPECT_EQ(Pixel(x, 20), frame) << x;
    // The right line meets the top line at column 286 and continues below it, so its neighbours
    // are not all background.
    if (x != 286) {
      EXPECT_EQ(Pixel(x, 19), kBackground) << x;
      EXPECT_EQ(Pixel(x, 21), kBackground) << x;
    }
  }
  for (int y = 1; y < kHeight; ++y) {
    EXPECT_EQ(Pixel(29, y), frame) << y;
    EXPECT_EQ(Pixel(28, y), kBackground) << y;
  }
  for (int y = 21; y < kHeight; ++y) {
    EXPECT_EQ(Pixel(286, y), frame) << y;
    EXPECT_EQ(Pixel(287, y), kBackground) << y;
    EXPECT_EQ(Pixel(285, y), kBackground) << y;
  }
  EXPECT_EQ(Pixel(286, 19), kBackground);  // the right line starts at the top line
}

// The flip set inside the container combines with the plot transform set outside it instead of
// replacing it. Label point (23, 1) becomes (23, -1) and then pixel (53, 21); the line at 46 lands
// on column 76.
TEST_F(GdiplusTest, ContainerTransformActsBeforeTheOuterOne) {
  SetPlotTransform();
  // Set to something other than the default before the container opens, so that the check inside
  // can show a reset.
  ASSERT_EQ(GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias), Ok);
  GraphicsContainer container = 0;
  ASSERT_EQ(GdipBeginContainer2(graphics_, &container), Ok);
  SmoothingMode inside = SmoothingModeInvalid;
  GdipGetSmoothingMode(graphics_, &inside);
  EXPECT_EQ(inside, SmoothingModeDefault);  // quality settings start afresh
  ASSERT_EQ(GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias), Ok);
  SetFlip();  // plot coordinates -> label coordinates
  // Grid lines of a 256-wide plot: ticks every 23 columns, rows 1 to Hp = 178.
  StrokeLines({{23, 1, 23, 178}, {46, 1, 46, 178}}, 0xFF919191);
  ASSERT_EQ(GdipEndContainer(graphics_, container), Ok);
  const COLORREF grid = ToColorRef(0xFF919191);
  for (const int column : {53, 76}) {
    // Row 21 holds the start of each line and row 197 is next to its end at 198, so only the rows
    // between are compared.
    for (int y = 22; y < kHeight - 1; ++y) {
      EXPECT_EQ(Pixel(column, y), grid) << column << "," << y;
      EXPECT_EQ(Pixel(column - 1, y), kBackground) << column << "," << y;
      EXPECT_EQ(Pixel(column + 1, y), kBackground) << column << "," << y;
    }
    EXPECT_EQ(Pixel(column, 20), kBackground);  // starts one below the top line
  }
  // After the container the plot transform is back: plot (x, 0) is row 20.
  SmoothingMode after = SmoothingModeInvalid;
  GdipGetSmoothingMode(graphics_, &after);
  EXPECT_EQ(after, SmoothingModeAntiAlias);
  // Drawn without setting the plot transform again: hitting row 20 proves that closing the
  // container restored it.
  StrokeLines({{0, 0, kWidth, 0}}, 0xFF373737);
  EXPECT_EQ(Pixel(100, 20), ToColorRef(0xFF373737));
  EXPECT_EQ(GdipEndContainer(graphics_, container), InvalidParameter);  // already closed
}

// Each container starts with an identity transform of its own on top of the enclosing ones, so
// setting the same shift of 10 at three levels adds up to 30.
TEST_F(GdiplusTest, NestedContainersCloseTogether) {
  GraphicsContainer outer = 0, inner = 0;
  GpMatrix* shift = nullptr;
  ASSERT_EQ(GdipCreateMatrix2(1, 0, 0, 1, 10, 0, &shift), Ok);
  GdipSetWorldTransform(graphics_, shift);
  GdipBeginContainer2(graphics_, &outer);
  GdipSetWorldTransform(graphics_, shift);
  GdipBeginContainer2(graphics_, &inner);
  GdipSetWorldTransform(graphics_, shift);
  StrokeLines({{0, 5, 0, 40}}, 0xFFFF0000);  // three shifts: column 30
  EXPECT_EQ(Pixel(30, 20), RGB(255, 0, 0));
  ASSERT_EQ(GdipEndContainer(graphics_, outer), Ok);  // closes the inner one too
  // Only the shift set before the outer container is left, so the same line now falls on column
  // 10.
  StrokeLines({{0, 5, 0, 40}}, 0xFF00FF00);
  EXPECT_EQ(Pixel(10, 20), RGB(0, 255, 0));
  // The inner container's state went away with the outer one, so its handle no longer names
  // anything.
  EXPECT_EQ(GdipEndContainer(graphics_, inner), InvalidParameter);
  GdipDeleteMatrix(shift);
}

TEST_F(GdiplusTest, CentredStringInkIsCentredOnItsPointAndBelowItsRow) {
  SetPlotTransform();
  GraphicsContainer container = 0;
  GdipBeginContainer2(graphics_, &container);
  GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias);
  SetFlip();
  GpFontFamily* family = nullptr;
  ASSERT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, &family), Ok);
  GpStringFormat* format = nullptr;
  ASSERT_EQ(GdipCreateStringFormat(0, LANG_NEUTRAL, &format), Ok);
  ASSERT_EQ(GdipSetStringFormatAlign(format, StringAlignmentCenter), Ok);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  struct Label {
    const wchar_t* text;
    REAL u, v;
    int centreColumn, row;
  };
  // "kHz" and a tick label at their label points, "dB" at (-18, -15).
  const std::array<Label, 3> labels = {Label{L"kHz", kWidth - 40, -13, 296, 7}, Label{L"2.2", 23, -13, 53, 7},
                                       Label{L"dB", -18, -15, 12, 5}};
  for (const Label& l : labels) {
    // A layout rectangle of no size acts as a point: u is the centre of the text and v the top of
    // its line.
    const RectF layout{l.u, l.v, 0, 0};
    // The length -1 means the text ends at its null character. The three strings collect in one
    // path and are stroked together.
    ASSERT_EQ(GdipAddPathString(path, l.text, -1, family, FontStyleRegular, 8, &layout, format), Ok);
  }
  INT points = 0;
  GdipGetPointCount(path, &points);
  // Shows that real glyph outlines were added and not just a point or a box per string.
  EXPECT_GT(points, 30);
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFFF0F0F0, 1, UnitWorld, &pen);
  ASSERT_EQ(GdipDrawPath(graphics_, pen, path), Ok);
  GdipEndContainer(graphics_, container);
  for (const Label& l : labels) {
    // A window of 29 columns around each label, narrow enough to leave out the other two. The
    // windows at 296 and 12 hang over the edges and are cut by InkIn.
    const Ink ink = InkIn(l.centreColumn - 14, l.centreColumn + 15, 0, 30);
    ASSERT_LE(ink.left, ink.right) << "no ink near column " << l.centreColumn;
    // The mean of the two outermost ink columns. The tolerance allows for glyphs whose ink is not
    // symmetric within their advance width.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, l.centreColumn, 1.5) << ink.left << ".." << ink.right;
    EXPECT_GE(ink.top, l.row) << ink.top;
    EXPECT_LE(ink.bottom, l.row + 10) << ink.bottom;  // one line of an 8-unit font
    // At least seven columns wide, so a stray dot cannot pass as a label.
    EXPECT_GE(ink.right - ink.left, 6);
  }
  GdipDeletePen(pen);
  GdipDeletePath(path);
  GdipDeleteStringFormat(format);
  GdipDeleteFontFamily(family);
}

// The path is built once and drawn under two transforms. Its points stay as they were added, and
// the world transform acts only when the path is drawn.
TEST_F(GdiplusTest, StringGeometryStaysInPathCoordinates) {
  GpFontFamily* family = nullptr;
  ASSERT_EQ(GdipCreateFontFamilyFromName(L"MS Sans Serif", nullptr, &family), Ok);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  const RectF layout{100, 50, 0, 0};
  ASSERT_EQ(GdipAddPathString(path, L"8", 1, family, FontStyleRegular, 40, &layout, nullptr), Ok);
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFFFFFFFF, 1, UnitWorld, &pen);
  // Near alignment: the glyph starts at x = 100 and lies below row 50.
  GdipDrawPath(graphics_, pen, path);
  const Ink plain = InkIn(0, kWidth, 0, kHeight);
  EXPECT_GE(plain.left, 100);
  EXPECT_LE(plain.left, 105);
  EXPECT_GE(plain.top, 50);
  EXPECT_LE(plain.bottom, 50 + 40);
  // The same path under a translation moves with it.
  GdipGraphicsClear(graphics_, 0xFF828282);
  GpMatrix* shift = nullptr;
  GdipCreateMatrix2(1, 0, 0, 1, -60, 20, &shift);
  GdipSetWorldTransform(graphics_, shift);
  GdipDrawPath(graphics_, pen, path);
  const Ink moved = InkIn(0, kWidth, 0, kHeight);
  // The shift is a whole number of pixels, so the edges fall on the same pixel fractions and the
  // box moves exactly. A fractional shift could change which edge pixels take ink.
  EXPECT_EQ(moved.left, plain.left - 60);
  EXPECT_EQ(moved.top, plain.top + 20);
  GdipDeleteMatrix(shift);
  GdipDeletePen(pen);
  GdipDeletePath(path);
  GdipDeleteFontFamily(family);
}

// The points form a right angle with its corner at (60, 10), which makes a straight path easy to
// tell from a rounded one.
TEST_F(GdiplusTest, CurveOfTensionZeroIsStraightSegments) {
  const std::array<GpPoint, 3> points = {GpPoint{10, 10}, GpPoint{60, 10}, GpPoint{60, 60}};
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFFFFFFFF, 1, UnitWorld, &pen);
  ASSERT_EQ(GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias), Ok);
  ASSERT_EQ(GdipDrawCurve2I(graphics_, pen, points.data(), 3, 0), Ok);
  for (int x = 11; x < 60; ++x) {
    EXPECT_EQ(Pixel(x, 10), RGB(255, 255, 255)) << x;
    EXPECT_EQ(Pixel(x, 11), kBackground) << x;
  }
  for (int y = 11; y < 60; ++y) {
    EXPECT_EQ(Pixel(60, y), RGB(255, 255, 255)) << y;
    EXPECT_EQ(Pixel(59, y), kBackground) << y;
  }
  // A smooth curve would cut the corner; the straight one leaves it alone.
  EXPECT_EQ(InkIn(11, 59, 12, 60).right, -1);
  // With tension the curve swings out beyond the corner, above row 10.
  GdipGraphicsClear(graphics_, 0xFF828282);
  ASSERT_EQ(GdipDrawCurve2I(graphics_, pen, points.data(), 3, 0.5f), Ok);
  // In a curve with tension, the direction at the corner is parallel to the line from the first to
  // the last point, so the curve comes down to (60, 10) from above. A right side of -1 would mean
  // no ink there.
  EXPECT_GE(InkIn(20, 59, 0, 9).right, 0);
  // One point gives no segment to draw, and a null array is refused whatever the count.
  EXPECT_EQ(GdipDrawCurve2I(graphics_, pen, points.data(), 1, 0), InvalidParameter);
  EXPECT_EQ(GdipDrawCurve2I(graphics_, pen, nullptr, 3, 0), InvalidParameter);
  GdipDeletePen(pen);
}

TEST_F(GdiplusTest, WrongObjectsAndValuesAreRefused) {
  GpMatrix* matrix = nullptr;
  GdipCreateMatrix(&matrix);
  // The handle is checked for its kind before anything is freed, so the matrix survives and is
  // deleted normally at the end.
  EXPECT_EQ(GdipDeletePen(reinterpret_cast<GpPen*>(matrix)), InvalidParameter);
  EXPECT_EQ(GdipDrawPath(graphics_, nullptr, nullptr), InvalidParameter);
  GpMatrix* singular = nullptr;
  // The determinant is 1 * 4 - 2 * 2 = 0. Such a matrix may be created but has no inverse, so it
  // is refused as a world transform.
  GdipCreateMatrix2(1, 2, 2, 4, 0, 0, &singular);
  EXPECT_EQ(GdipSetWorldTransform(graphics_, singular), InvalidParameter);
  GpMatrix* bad = nullptr;
  EXPECT_EQ(GdipCreateMatrix2(NAN, 0, 0, 1, 0, 0, &bad), InvalidParameter);
  // A failed creation leaves the output null and no object behind, which is why bad, pen and
  // family need no deletion here.
  EXPECT_EQ(bad, nullptr);
  GpPen* pen = nullptr;
  EXPECT_EQ(GdipCreatePen1(0xFF000000, -1, UnitWorld, &pen), InvalidParameter);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  EXPECT_EQ(GdipAddPathLine(path, INFINITY, 0, 1, 1), InvalidParameter);
  GpFontFamily* family = nullptr;
  EXPECT_EQ(GdipCreateFontFamilyFromName(L"No Such Family Xq", nullptr, &family), FontFamilyNotFound);
  EXPECT_EQ(family, nullptr);
  const RectF layout{};
  EXPECT_EQ(GdipAddPathString(path, L"x", -1, nullptr, 0, 8, &layout, nullptr), InvalidParameter);
  EXPECT_EQ(GdipSetSmoothingMode(graphics_, SmoothingModeInvalid), InvalidParameter);
  EXPECT_EQ(GdipDeletePath(path), Ok);
  EXPECT_EQ(GdipDeletePath(path), InvalidParameter);  // already gone
  GdipDeleteMatrix(singular);
  GdipDeleteMatrix(matrix);
}

TEST(GdiplusStartupTest, IndependentStartupsAreCounted) {
  const GdiplusStartupInput input;
  // Counts are compared with this starting value, so the test does not depend on start-ups made
  // elsewhere.
  const int before = GdiplusGetStartupCount();
  ULONG_PTR first = 0, second = 0;
  ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(GdiplusGetStartupCount(), before + 2);
  GdiplusShutdown(first);
  // The second start-up still serves its owner.
  GpPen* pen = nullptr;
  EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), Ok);
  GdipDeletePen(pen);
  // If a used token were counted again, the second start-up would be ended while its owner still
  // needs it.
  GdiplusShutdown(first);  // an unknown token changes nothing
  EXPECT_EQ(GdiplusGetStartupCount(), before + 1);
  GdiplusShutdown(second);
  EXPECT_EQ(GdiplusGetStartupCount(), before);
  EXPECT_EQ(GdipGetLiveObjectCount(), 0);
}

TEST(GdiplusStartupTest, NothingIsCreatedBeforeStartup) {
  // Holds only if each earlier test has shut down what it started; with the library running, the
  // calls below would succeed.
  ASSERT_EQ(GdiplusGetStartupCount(), 0);
  GpPen* pen = nullptr;
  EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), GdiplusNotInitialized);
  EXPECT_EQ(pen, nullptr);
  GpFontFamily* family = nullptr;
  EXPECT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, &family), GdiplusNotInitialized);
  GdiplusStartupInput wrongVersion;
  wrongVersion.GdiplusVersion = 7;
  // Starts at a value other than zero, so the check below shows that a refused start-up clears it.
  // There is no start-up to shut down afterwards.
  ULONG_PTR token = 1;
  EXPECT_EQ(GdiplusStartup(&token, &wrongVersion, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(token, 0u);
}

TEST(FontMappingTest, WindowsFamiliesMapToLiberationSans) {
  // The lower-case entry shows that the lookup ignores case.
  for (const char* name : {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "arial"}) {
    EXPECT_STREQ(MapFontFamily(name), "Liberation Sans") << name;
    EXPECT_TRUE(IsFontFamilyInstalled(name)) << name;
  }
  // A name without a mapping comes back unchanged.
  EXPECT_STREQ(MapFontFamily("Liberation Mono"), "Liberation Mono");
  EXPECT_FALSE(IsFontFamilyInstalled("No Such Family Xq"));
}

}  // namespace
