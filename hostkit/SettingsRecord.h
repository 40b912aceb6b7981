#pragma once
// Every item of the effect's settings stream as a host reads and writes it:
// the stream a host stores (a project, a preset file) decoded into named
// fields, and built back byte for byte.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SettingsStream.h"

struct SettingsRecord {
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

  bool StoresFs() const { return hostRate == 0; }
  // The path as the effect reads it: at most pathLength characters, ending
  // earlier at a zero byte.
  std::string PathText() const;
  // At most kMaxPathCharacters of `text`, zero-filled; pathLength follows.
  void SetPath(const std::string& text);
};

// The stream, 1107 bytes, or 1115 when fs is stored.
std::vector<uint8_t> EncodeSettingsRecord(const SettingsRecord& record);

// Refuses a stream of the wrong size or whose host-rate item disagrees with
// its size, with the reason in `error`; `what` names the stream in it ("a
// preset holds ...").
std::optional<SettingsRecord> DecodeSettingsRecord(std::span<const uint8_t> bytes, std::string& error,
                                                   const char* what = "settings stream");

// Items 1 to 15 (those at the same offset in every stream) as far as `bytes`
// holds them; the rest keep their defaults. Nothing is checked.
SettingsRecord DecodeLeadingItems(std::span<const uint8_t> bytes);
