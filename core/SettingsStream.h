#pragma once
// The settings stream: a fixed sequence of items, each the little-endian
// in-memory form of its value, written one host code 13 per item and read
// back one code 14 per item. Facts of the protocol between the module and
// every host; no dependencies.
//
//  #  item               bytes  offset
//  1  bypass state        4       0   (1 checked, 0 unchecked)
//  2  f1                  8       4
//  3  f2                  8      12
//  4  f3                  8      20
//  5  f4                  8      28
//  6  apass               8      36
//  7  astop               8      44
//  8  family              4      52
//  9  responseType        4      56
// 10  host word           4      60   (fifth word of the host's record)
// 11  gang12              1      64
// 12  gang34              1      65
// 13  viewExpanded        1      66
// 14  orderSetting        4      67
// 15  host-rate state     4      71   (1 checked, 0 unchecked)
// 16  fs                  8      75   (only when item 15 is 0)
// 17  save state          4      75 or 83
// 18  path length         4      79 or 87
// 19  path block       1024      83 or 91   (coeffPath, zero-filled)
#include <cstddef>
#include <cstdint>

// Item sizes, by the type each item is stored as.
namespace SettingsItemBytes {
constexpr size_t State = sizeof(int32_t);  // bypass, host-rate and save states
constexpr size_t Edge = sizeof(double);    // f1 to f4, apass, astop, fs
constexpr size_t Code = sizeof(int32_t);   // family, responseType, host word, orderSetting, path length
constexpr size_t Flag = sizeof(uint8_t);   // gang12, gang34, viewExpanded
constexpr size_t PathBlock = 1024;
}  // namespace SettingsItemBytes

constexpr size_t kPathBlockBytes = SettingsItemBytes::PathBlock;
// The longest path a stream keeps: the block always holds a terminating zero.
constexpr size_t kMaxPathCharacters = kPathBlockBytes - 1;

// Byte offsets of the items. Items 1 to 16 sit at the same place in every
// stream; SaveState, PathLength and PathBlock are those of a stream without
// fs (item 15 not 0) and move by kFsBytes when fs is stored.
namespace SettingsOffset {
constexpr size_t Bypass = 0;
constexpr size_t F1 = Bypass + SettingsItemBytes::State;
constexpr size_t F2 = F1 + SettingsItemBytes::Edge;
constexpr size_t F3 = F2 + SettingsItemBytes::Edge;
constexpr size_t F4 = F3 + SettingsItemBytes::Edge;
constexpr size_t Apass = F4 + SettingsItemBytes::Edge;
constexpr size_t Astop = Apass + SettingsItemBytes::Edge;
constexpr size_t Family = Astop + SettingsItemBytes::Edge;
constexpr size_t ResponseType = Family + SettingsItemBytes::Code;
constexpr size_t HostWord = ResponseType + SettingsItemBytes::Code;
constexpr size_t Gang12 = HostWord + SettingsItemBytes::Code;
constexpr size_t Gang34 = Gang12 + SettingsItemBytes::Flag;
constexpr size_t ViewExpanded = Gang34 + SettingsItemBytes::Flag;
constexpr size_t OrderSetting = ViewExpanded + SettingsItemBytes::Flag;
constexpr size_t HostRate = OrderSetting + SettingsItemBytes::Code;
constexpr size_t Fs = HostRate + SettingsItemBytes::State;  // only when fs is stored
constexpr size_t SaveState = Fs;                            // without fs
constexpr size_t PathLength = SaveState + SettingsItemBytes::State;
constexpr size_t PathBlock = PathLength + SettingsItemBytes::Code;

constexpr size_t kFsBytes = SettingsItemBytes::Edge;
// Where an item after fs lies in a stream that stores fs or not.
constexpr size_t AfterRate(size_t offsetWithoutFs, bool fsStored) {
  return fsStored ? offsetWithoutFs + kFsBytes : offsetWithoutFs;
}
}  // namespace SettingsOffset

constexpr size_t kSettingsBytesWithoutRate = SettingsOffset::PathBlock + kPathBlockBytes;
constexpr size_t kSettingsBytesWithRate = kSettingsBytesWithoutRate + SettingsOffset::kFsBytes;
static_assert(SettingsOffset::HostRate == 71 && SettingsOffset::PathBlock == 83);
static_assert(kSettingsBytesWithoutRate == 1107 && kSettingsBytesWithRate == 1115);
