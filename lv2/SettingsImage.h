#pragma once
// The module's settings stream for a filter specification, as the plugin
// hands it to an instance's LoadSettings: 1107 bytes (the host's rate is
// used, so no typed rate is stored), little-endian in-memory items in the
// module's fixed order.
#include <array>
#include <cstddef>
#include <cstdint>

#include "lv2/Controls.h"

constexpr size_t kSettingsImageBytes = 1107;
using SettingsImage = std::array<uint8_t, kSettingsImageBytes>;

// Bypass unchecked (the plugin bypasses itself, with a crossfade), no gang,
// dialog not widened, order setting 2, the host's rate, no coefficient file
// and an empty coefficient path.
SettingsImage EncodeSettings(const FilterSettings& settings);

// Byte offsets of the items the plugin writes, for tests and for reading a
// stream the module saved.
namespace SettingsOffset {
constexpr size_t Bypass = 0;
constexpr size_t F1 = 4;
constexpr size_t F2 = 12;
constexpr size_t F3 = 20;
constexpr size_t F4 = 28;
constexpr size_t Apass = 36;
constexpr size_t Astop = 44;
constexpr size_t Family = 52;
constexpr size_t ResponseType = 56;
constexpr size_t HostWord = 60;
constexpr size_t Gang12 = 64;
constexpr size_t Gang34 = 65;
constexpr size_t ViewExpanded = 66;
constexpr size_t OrderSetting = 67;
constexpr size_t HostRate = 71;
constexpr size_t SaveState = 75;  // with the host's rate (no stored fs)
constexpr size_t PathLength = 79;
constexpr size_t PathBlock = 83;
}  // namespace SettingsOffset

// The specification items of a 1107-byte stream (the inverse of
// EncodeSettings for the items it writes).
FilterSettings DecodeSettings(const SettingsImage& image);
