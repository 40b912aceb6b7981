#include "lv2/SettingsImage.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the settings stream is the little-endian in-memory form");

namespace {

template <typename T>
void Put(SettingsImage& image, size_t offset, T value) {
  std::memcpy(image.data() + offset, &value, sizeof(T));
}

template <typename T>
T Get(const SettingsImage& image, size_t offset) {
  T value;
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

constexpr int32_t kOrderSetting = 2;
constexpr int32_t kHostRateChecked = 1;

}  // namespace

SettingsImage EncodeSettings(const FilterSettings& s) {
  SettingsImage image{};  // every item not written below is zero
  Put<int32_t>(image, SettingsOffset::Bypass, 0);
  Put(image, SettingsOffset::F1, s.f1);
  Put(image, SettingsOffset::F2, s.f2);
  Put(image, SettingsOffset::F3, s.f3);
  Put(image, SettingsOffset::F4, s.f4);
  Put(image, SettingsOffset::Apass, s.apass);
  Put(image, SettingsOffset::Astop, s.astop);
  Put(image, SettingsOffset::Family, s.family);
  Put(image, SettingsOffset::ResponseType, s.responseType);
  Put(image, SettingsOffset::OrderSetting, kOrderSetting);
  Put(image, SettingsOffset::HostRate, kHostRateChecked);
  Put<int32_t>(image, SettingsOffset::SaveState, 0);
  Put<int32_t>(image, SettingsOffset::PathLength, 0);
  return image;
}

FilterSettings DecodeSettings(const SettingsImage& image) {
  FilterSettings s;
  s.f1 = Get<double>(image, SettingsOffset::F1);
  s.f2 = Get<double>(image, SettingsOffset::F2);
  s.f3 = Get<double>(image, SettingsOffset::F3);
  s.f4 = Get<double>(image, SettingsOffset::F4);
  s.apass = Get<double>(image, SettingsOffset::Apass);
  s.astop = Get<double>(image, SettingsOffset::Astop);
  s.family = Get<int32_t>(image, SettingsOffset::Family);
  s.responseType = Get<int32_t>(image, SettingsOffset::ResponseType);
  return s;
}
