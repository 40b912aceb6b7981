// The four family pictures as the module's bitmap resources: their ids, size,
// black-on-white content and the opaque grey pixels they load as.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/Platform.h"
#include "ui/resources/FamilyPictures.h"
#include "ui/resources/ModuleResources.h"

namespace {

// Checks the family pictures in two forms: as the grey bytes that FamilyPictures hands out, and as
// bitmaps loaded by id and read back through a DC. The tests on the bytes cover ids, size,
// content, difference and a stable address; the last one ties the loaded pixels to those same
// bytes.
constexpr uint8_t kWhite = 255;

TEST(FamilyPictures, AreTheFourResourcesInIdOrder) {
  const auto pictures = FamilyPictures();
  ASSERT_EQ(pictures.size(), 4u);
  const int32_t ids[] = {1001, 1002, 1003, 1004};  // Butterworth, Elliptic, Chebyshev I, Chebyshev II
  for (size_t p = 0; p < pictures.size(); ++p) {
    EXPECT_EQ(pictures[p].id, ids[p]);
    EXPECT_EQ(pictures[p].width, 230);
    EXPECT_EQ(pictures[p].height, 169);
    EXPECT_TRUE(pictures[p].pixels.empty());
    EXPECT_EQ(pictures[p].grey.size(), 230u * 169u);
  }
}

TEST(FamilyPictures, AreBlackLineDrawingsOnWhite) {
  for (const BitmapResource& picture : FamilyPictures()) {
    const auto pixels = picture.grey;
    const auto white = std::count(pixels.begin(), pixels.end(), kWhite);
    // Levels from 64 to 254 count neither as ink nor as white.
    const auto ink = std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p < 64; });
    // Of 230 * 169 = 38870 pixels, more than 31096 must be pure white; multiplying before dividing
    // keeps the integer result exact.
    EXPECT_GT(white, static_cast<long>(pixels.size() * 8 / 10)) << picture.id;
    EXPECT_GT(ink, 500) << picture.id;
    EXPECT_EQ(pixels.front(), kWhite) << picture.id;
    EXPECT_EQ(pixels.back(), kWhite) << picture.id;
  }
}

TEST(FamilyPictures, AreFourDifferentPictures) {
  const auto pictures = FamilyPictures();
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_FALSE(std::equal(pictures[a].grey.begin(), pictures[a].grey.end(), pictures[b].grey.begin()))
          << pictures[a].id << " and " << pictures[b].id;
}

TEST(FamilyPictures, AreMadeOnceAndKept) {
  // Compares addresses, not contents: pictures built anew for each call would fail.
  EXPECT_EQ(FamilyPictures().data(), FamilyPictures().data());
  EXPECT_EQ(FamilyPictures()[0].grey.data(), FamilyPictures()[0].grey.data());
}

TEST(FamilyPictures, LoadAsOpaqueGreyPixelsOfTheirLevels) {
  for (const BitmapResource& picture : FamilyPictures()) {
    const HBITMAP bitmap = LoadBitmap(VirelanceModule(), picture.id);
    ASSERT_NE(bitmap, nullptr) << picture.id;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t level = picture.grey[static_cast<size_t>(y * picture.width + x)];
        // Adds 1 for each mismatch, so a bad picture gives one failure with a count instead of
        // thousands.
        wrong += GetPixel(dc, x, y) != RGB(level, level, level);
      }
    EXPECT_EQ(wrong, 0) << picture.id;
    // A bitmap must not be deleted while it is selected into a DC, so the previous one goes back
    // first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

}  // namespace
