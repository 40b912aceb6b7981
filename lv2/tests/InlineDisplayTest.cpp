// The inline display a host draws in its mixer strip: the realised response
// of the filter in service, through the plugin's extension data, following
// the switch to a new design.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "LilvHost.h"
#include "lv2/InlineDisplay.h"
#include "lv2/ResponseThumbnail.h"

namespace {

TEST(InlineDisplay, ColumnsAreTheRealisedResponseOnALogarithmicAxis) {
  virelance::Specification spec;  // Butterworth low-pass, pass 1000 Hz, stop 2000 Hz, 1 dB, 80 dB
  const virelance::Filter filter = virelance::Design(spec);
  ASSERT_EQ(filter.status, virelance::Status::Ok);
  const std::vector<double> frequencies = ThumbnailFrequencies(48000.0, 100);
  const std::vector<double> db = ThumbnailColumnsDb(filter, 100);
  ASSERT_EQ(db.size(), 100u);
  EXPECT_NEAR(frequencies.front(), 20.0 * std::pow(1200.0, 0.5 / 100.0), 1e-9);
  EXPECT_NEAR(frequencies.back(), 24000.0 * std::pow(1200.0, -0.5 / 100.0), 1e-6);
  for (size_t x = 0; x < db.size(); ++x) {
    if (frequencies[x] <= 1000.0) {
      EXPECT_GE(db[x], -1.0 - 1e-9) << frequencies[x];
    }
    if (frequencies[x] >= 2000.0) {
      EXPECT_LE(db[x], -80.0) << frequencies[x];
    }
    EXPECT_GE(db[x], kThumbnailFloorDb);
    EXPECT_LE(db[x], 0.0);
  }
  // No filter: the floor everywhere.
  EXPECT_EQ(ThumbnailColumnsDb(virelance::Filter{}, 10), std::vector<double>(10, kThumbnailFloorDb));
}

// The row of the curve's brightest pixel in column x.
int CurveRow(const LV2_Inline_Display_Image_Surface& image, int x) {
  int best = -1;
  uint32_t bestBlue = 0;
  for (int y = 0; y < image.height; ++y) {
    uint32_t pixel;
    std::memcpy(&pixel, image.data + y * image.stride + x * 4, sizeof pixel);
    const uint32_t blue = pixel & 0xff;
    if (blue > bestBlue) {
      bestBlue = blue;
      best = y;
    }
  }
  return best;
}

TEST(InlineDisplay, ShowsTheFilterInServiceAndFollowsASwitch) {
  PluginHost host({48000.0, 1024, WorkerMode::Synchronous});
  ASSERT_TRUE(host.Ok());
  const auto* display = static_cast<const LV2_Inline_Display_Interface*>(
      lilv_instance_get_extension_data(host.Instance(), VL_INLINE_DISPLAY__interface));
  ASSERT_NE(display, nullptr);
  LV2_Handle handle = lilv_instance_get_handle(host.Instance());
  const LV2_Inline_Display_Image_Surface* image = display->render(handle, 160, 200);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 160);
  EXPECT_EQ(image->height, 80);  // half the width, within the host's limit
  EXPECT_EQ(display->render(handle, 160, 30)->height, 30);
  image = display->render(handle, 160, 80);
  // The default low-pass: the curve at the top on the left, at the bottom on
  // the right.
  EXPECT_LE(CurveRow(*image, 5), 2);
  EXPECT_GE(CurveRow(*image, 150), 60);

  // A high-pass goes into service: the picture turns round.
  host.Set("type", 1);
  const std::vector<float> in(256, 0.0f);
  std::vector<float> out(256);
  for (int b = 0; b < 100; ++b) host.Run(in.data(), out.data(), 256);
  image = display->render(handle, 160, 80);
  EXPECT_GE(CurveRow(*image, 5), 60);
  EXPECT_LE(CurveRow(*image, 150), 2);
}

}  // namespace
