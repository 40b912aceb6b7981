// The four family pictures as the module's bitmap resources: their ids, size
// and black-on-white content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "ui/resources/FamilyPictures.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

bool IsOpaqueGrey(uint32_t pixel) {
  const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return (pixel >> 24) == 0xFF && r == g && g == b;
}

TEST(FamilyPictures, AreTheFourResourcesInIdOrder) {
  const auto pictures = FamilyPictures();
  ASSERT_EQ(pictures.size(), 4u);
  const int32_t ids[] = {1001, 1002, 1003, 1004};  // Butterworth, Elliptic, Chebyshev I, Chebyshev II
  for (size_t p = 0; p < pictures.size(); ++p) {
    EXPECT_EQ(pictures[p].id, ids[p]);
    EXPECT_EQ(pictures[p].width, 230);
    EXPECT_EQ(pictures[p].height, 169);
    EXPECT_EQ(pictures[p].pixels.size(), 230u * 169u);
  }
}

TEST(FamilyPictures, AreBlackLineDrawingsOnWhite) {
  for (const BitmapResource& picture : FamilyPictures()) {
    const auto pixels = picture.pixels;
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), IsOpaqueGrey)) << picture.id;
    const auto white = std::count(pixels.begin(), pixels.end(), kWhite);
    const auto ink = std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFF) < 64; });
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
      EXPECT_FALSE(
          std::equal(pictures[a].pixels.begin(), pictures[a].pixels.end(), pictures[b].pixels.begin()))
          << pictures[a].id << " and " << pictures[b].id;
}

TEST(FamilyPictures, AreMadeOnceAndKept) {
  EXPECT_EQ(FamilyPictures().data(), FamilyPictures().data());
  EXPECT_EQ(FamilyPictures()[0].pixels.data(), FamilyPictures()[0].pixels.data());
}

}  // namespace
