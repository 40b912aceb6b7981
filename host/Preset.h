#pragma once
// A preset file (.vrl) holds the effect's settings stream byte for byte:
// 1107 bytes, or 1115 when the rate was typed (host-rate state 0). The host
// decodes it to show it and to apply command-line options on top of it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/FilterCodes.h"
#include "core/SettingsStream.h"

struct Preset {
  int32_t bypass = 0;
  double f1 = 0, f2 = 0, f3 = 0, f4 = 0, apass = 0, astop = 0;
  int32_t family = 0;
  int32_t responseType = 0;
  int32_t hostWord = 0;
  uint8_t gang12 = 0, gang34 = 0, viewExpanded = 0;
  int32_t orderSetting = 0;
  int32_t hostRate = 1;
  double fs = 0;  // only stored when hostRate is 0
  int32_t saveCoeffs = 0;
  int32_t pathLength = 0;
  std::array<char, kPathBlockBytes> path{};

  std::string PathText() const;
  void SetPath(const std::string& text);
};

std::vector<uint8_t> EncodePreset(const Preset& preset);
// Refuses a stream of the wrong size or with an inconsistent host-rate item,
// with the reason in `error`.
std::optional<Preset> DecodePreset(const std::vector<uint8_t>& bytes, std::string& error);

std::vector<uint8_t> ReadFileBytes(const std::string& path, std::string& error);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
