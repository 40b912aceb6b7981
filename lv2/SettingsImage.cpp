#include "lv2/SettingsImage.h"

#include <algorithm>

#include "hostkit/SettingsRecord.h"

namespace {

constexpr int32_t kOrderSetting = 2;

// The specification items, between the plugin's settings and a stream's.
template <typename From, typename To>
void CopySpecification(const From& from, To& to) {
  to.f1 = from.f1;
  to.f2 = from.f2;
  to.f3 = from.f3;
  to.f4 = from.f4;
  to.apass = from.apass;
  to.astop = from.astop;
  to.family = from.family;
  to.responseType = from.responseType;
}

}  // namespace

SettingsImage EncodeSettings(const FilterSettings& settings) {
  SettingsRecord record;  // every item not set below is zero, the host's rate checked
  CopySpecification(settings, record);
  record.orderSetting = kOrderSetting;
  const std::vector<uint8_t> stream = EncodeSettingsRecord(record);
  SettingsImage image{};
  std::copy_n(stream.begin(), image.size(), image.begin());
  return image;
}

FilterSettings DecodeSettings(const SettingsImage& image) {
  FilterSettings settings;
  CopySpecification(DecodeLeadingItems(image), settings);
  return settings;
}
