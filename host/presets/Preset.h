#pragma once
// A preset file (.vrl) holds the effect's settings stream byte for byte:
// 1107 bytes, or 1115 when the rate was typed (host-rate state 0). The host
// decodes it to show it and to apply command-line options on top of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/FilterCodes.h"
#include "hostkit/SettingsRecord.h"

using Preset = SettingsRecord;

std::vector<uint8_t> EncodePreset(const Preset& preset);
// Refuses a stream of the wrong size or with an inconsistent host-rate item,
// with the reason in `error`.
std::optional<Preset> DecodePreset(const std::vector<uint8_t>& bytes, std::string& error);

// Whole small text files (a bundle's manifest); a preset is read with
// ReadPresetFile.
std::vector<uint8_t> ReadFileBytes(const std::string& path, std::string& error);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Reads and decodes a preset file, refusing anything that is not a regular
// file of a preset's size before a byte is read (a device or a huge file
// would otherwise be read whole).
std::optional<Preset> ReadPresetFile(const std::string& path, std::string& error);
// The same settings without a coefficient file: "save coeffs" off, empty
// path.
Preset WithoutCoefficientFile(Preset preset);
