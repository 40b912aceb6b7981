/*
 * Pins the byte layout of the settings stream at fixed offsets, then checks that decoding returns
 * the specification that was encoded. The layout test is needed because a round trip alone would
 * still pass if both directions moved an item alike.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plugkit/SettingsImage.h"

namespace {

// Copies the bytes because items are packed without padding: the doubles start at offset 4, where
// a direct typed read could be misaligned.
template <typename T>
T At(const SettingsImage& image, size_t offset) {
  T value;
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

TEST(SettingsImage, ItemsSitWhereTheModuleReadsThem) {
  FilterSettings s;
  s.family = 15;
  s.responseType = 1;
  s.f1 = 500.0;
  s.f2 = 700.0;
  s.f3 = 3000.0;
  s.f4 = 4000.5;
  s.apass = 0.5;
  s.astop = 60.0;
  const SettingsImage image = EncodeSettings(s);
  EXPECT_EQ(image.size(), 1107u);
  EXPECT_EQ(At<int32_t>(image, 0), 0);  // bypass unchecked
  EXPECT_EQ(At<double>(image, 4), 500.0);
  EXPECT_EQ(At<double>(image, 12), 700.0);
  EXPECT_EQ(At<double>(image, 20), 3000.0);
  EXPECT_EQ(At<double>(image, 28), 4000.5);
  EXPECT_EQ(At<double>(image, 36), 0.5);
  EXPECT_EQ(At<double>(image, 44), 60.0);
  // The bypass word and six doubles take 4 + 6 * 8 = 52 bytes.
  EXPECT_EQ(At<int32_t>(image, 52), 15);
  EXPECT_EQ(At<int32_t>(image, 56), 1);
  EXPECT_EQ(At<int32_t>(image, 60), 0);  // host word
  EXPECT_EQ(image[64], 0);               // gang12
  EXPECT_EQ(image[65], 0);               // gang34
  EXPECT_EQ(image[66], 0);               // dialog not widened
  EXPECT_EQ(At<int32_t>(image, 67), 2);  // order setting
  EXPECT_EQ(At<int32_t>(image, 71), 1);  // the host's rate: no fs item follows
  EXPECT_EQ(At<int32_t>(image, 75), 0);  // no coefficient file
  EXPECT_EQ(At<int32_t>(image, 79), 0);  // empty path
  // The remaining 1107 - 83 = 1024 bytes must be zero as well.
  for (size_t i = 83; i < image.size(); ++i) ASSERT_EQ(image[i], 0) << i;
}

// Values no real filter would use, such as -2.0 and 1e300, must survive, and fields left unset
// must return their defaults.
TEST(SettingsImage, DecodeReadsBackWhatEncodeWrote) {
  FilterSettings s;
  s.family = 13;
  s.responseType = 2;
  s.f1 = 1.5;
  s.f3 = -2.0;
  s.astop = 1e300;
  const FilterSettings back = DecodeSettings(EncodeSettings(s));
  EXPECT_EQ(back.family, 13);
  EXPECT_EQ(back.responseType, 2);
  EXPECT_EQ(back.f1, 1.5);
  EXPECT_EQ(back.f2, s.f2);
  EXPECT_EQ(back.f3, -2.0);
  EXPECT_EQ(back.f4, s.f4);
  EXPECT_EQ(back.apass, s.apass);
  EXPECT_EQ(back.astop, 1e300);
}

}  // namespace
