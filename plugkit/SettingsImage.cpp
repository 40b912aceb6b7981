/*
 * Converts a filter specification to and from the settings stream by way of a SettingsRecord, so
 * both directions share its field copying.
 */
#include "plugkit/SettingsImage.h"

#include <algorithm>

#include "hostkit/SettingsRecord.h"

namespace {

constexpr int32_t kOrderSetting = 2;

}  // namespace

SettingsImage EncodeSettings(const FilterSettings& settings) {
  SettingsRecord record;  // every item not set below is zero, the host's rate checked
  CopySpecificationItems(settings, record);
  record.orderSetting = kOrderSetting;
  const std::vector<uint8_t> stream = EncodeSettingsRecord(record);
  SettingsImage image{};
  // Copies a fixed 1107 bytes, so the encoded stream must be at least that long.
  std::copy_n(stream.begin(), image.size(), image.begin());
  return image;
}

FilterSettings DecodeSettings(const SettingsImage& image) {
  FilterSettings settings;
  CopySpecificationItems(DecodeLeadingItems(image), settings);
  return settings;
}
