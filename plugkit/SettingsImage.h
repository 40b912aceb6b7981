#pragma once
// The module's settings stream for a filter specification, as the plugin
// hands it to an instance's LoadSettings: 1107 bytes (the host's rate is
// used, so no typed rate is stored), little-endian in-memory items in the
// module's fixed order.
#include <array>
#include <cstddef>
#include <cstdint>

#include "protocol/SettingsStream.h"
#include "plugkit/Controls.h"

constexpr size_t kSettingsImageBytes = kSettingsBytesWithoutRate;
using SettingsImage = std::array<uint8_t, kSettingsImageBytes>;

// Bypass unchecked (the plugin bypasses itself, with a crossfade), no gang,
// dialog not widened, order setting 2, the host's rate, no coefficient file
// and an empty coefficient path.
SettingsImage EncodeSettings(const FilterSettings& settings);

// The specification items of a 1107-byte stream (the inverse of
// EncodeSettings for the items it writes).
FilterSettings DecodeSettings(const SettingsImage& image);
