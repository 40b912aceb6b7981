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

#include "protocol/SettingsStream.h"

struct SettingsRecord : SettingsItems {
  // The path as the effect reads it: at most pathLength characters, ending
  // earlier at a zero byte.
  std::string PathText() const;
  // At most kMaxPathCharacters of `text`, zero-filled; pathLength follows.
  void SetPath(const std::string& text);
};

// The stream, 1107 bytes, or 1115 when fs is stored.
std::vector<uint8_t> EncodeSettingsRecord(const SettingsRecord& record);

// Whether `bytes` is the size of a stream, with fs or without.
constexpr bool IsSettingsStreamSize(uint64_t bytes) {
  return bytes == kSettingsBytesWithoutRate || bytes == kSettingsBytesWithRate;
}
// Why a stream of `bytes` bytes is refused: "a <what> holds 1107 or 1115
// bytes; this one holds <bytes>".
std::string WrongSettingsSize(const char* what, uint64_t bytes);

// Refuses a stream of the wrong size or whose host-rate item disagrees with
// its size, with the reason in `error`; `what` names the stream in it ("a
// preset holds ...").
std::optional<SettingsRecord> DecodeSettingsRecord(std::span<const uint8_t> bytes, std::string& error,
                                                   const char* what = "settings stream");

// Items 1 to 15 (those at the same offset in every stream) as far as `bytes`
// holds them; the rest keep their defaults. Nothing is checked.
SettingsRecord DecodeLeadingItems(std::span<const uint8_t> bytes);
