#pragma once
// The settings stream: a fixed sequence of items, each the little-endian
// in-memory form of its value, written one HostCode::WriteItem per item and
// read back one HostCode::ReadItem per item. Facts of the protocol between
// the module and every host; no dependencies. The layout below is written in
// code once, as VisitSettingsItems; the offsets derive from it and the
// asserts at the end hold it to this table.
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
#include <array>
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

// The items, in stream order.
enum class SettingsItem {
  Bypass,
  F1,
  F2,
  F3,
  F4,
  Apass,
  Astop,
  Family,
  ResponseType,
  HostWord,
  Gang12,
  Gang34,
  ViewExpanded,
  OrderSetting,
  HostRate,
  Fs,
  SaveState,
  PathLength,
  PathBlock,
};

// Every item's value, each in the type whose in-memory form the stream holds.
struct SettingsItems {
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

  constexpr bool StoresFs() const { return hostRate == 0; }
};
static_assert(sizeof(SettingsItems::bypass) == SettingsItemBytes::State &&
              sizeof(SettingsItems::f1) == SettingsItemBytes::Edge &&
              sizeof(SettingsItems::family) == SettingsItemBytes::Code &&
              sizeof(SettingsItems::gang12) == SettingsItemBytes::Flag &&
              sizeof(SettingsItems::hostRate) == SettingsItemBytes::State &&
              sizeof(SettingsItems::path) == SettingsItemBytes::PathBlock);

// The one list of the items, which every reader and writer of a stream
// walks: calls visit(item, value) for the items of `items` from `first` to
// `last`, in stream order. Fs is visited only when hostRate, as visited just
// before it (a reader has read it by then), is 0. `items` is const for a
// writer.
template <typename Items, typename Visit>
constexpr void VisitSettingsItems(Items& items, Visit&& visit, SettingsItem first = SettingsItem::Bypass,
                                  SettingsItem last = SettingsItem::PathBlock) {
  const auto item = [&](SettingsItem id, auto& value) {
    if (id >= first && id <= last) visit(id, value);
  };
  item(SettingsItem::Bypass, items.bypass);
  item(SettingsItem::F1, items.f1);
  item(SettingsItem::F2, items.f2);
  item(SettingsItem::F3, items.f3);
  item(SettingsItem::F4, items.f4);
  item(SettingsItem::Apass, items.apass);
  item(SettingsItem::Astop, items.astop);
  item(SettingsItem::Family, items.family);
  item(SettingsItem::ResponseType, items.responseType);
  item(SettingsItem::HostWord, items.hostWord);
  item(SettingsItem::Gang12, items.gang12);
  item(SettingsItem::Gang34, items.gang34);
  item(SettingsItem::ViewExpanded, items.viewExpanded);
  item(SettingsItem::OrderSetting, items.orderSetting);
  item(SettingsItem::HostRate, items.hostRate);
  if (items.hostRate == 0) item(SettingsItem::Fs, items.fs);
  item(SettingsItem::SaveState, items.saveCoeffs);
  item(SettingsItem::PathLength, items.pathLength);
  item(SettingsItem::PathBlock, items.path);
}

// The items of the filter specification proper (f1 to f4, apass, astop,
// family, responseType), from any holder of them to another: the effect's
// specification, a record, the plugin's controls.
template <typename From, typename To>
constexpr void CopySpecificationItems(const From& from, To& to) {
  to.f1 = from.f1;
  to.f2 = from.f2;
  to.f3 = from.f3;
  to.f4 = from.f4;
  to.apass = from.apass;
  to.astop = from.astop;
  to.family = from.family;
  to.responseType = from.responseType;
}

// Where `item` starts in a stream that stores fs or not (for Fs itself: where
// it starts when stored), and a whole stream's size.
constexpr size_t SettingsItemOffset(SettingsItem item, bool fsStored) {
  SettingsItems items;
  items.hostRate = fsStored ? 0 : 1;
  size_t offset = 0;
  VisitSettingsItems(items, [&](SettingsItem visited, const auto& value) {
    if (visited < item) offset += sizeof value;
  });
  return offset;
}
constexpr size_t SettingsStreamBytes(bool fsStored) {
  return SettingsItemOffset(SettingsItem::PathBlock, fsStored) + kPathBlockBytes;
}

// Byte offsets of the items. Items 1 to 16 sit at the same place in every
// stream; SaveState, PathLength and PathBlock are those of a stream without
// fs (item 15 not 0) and move by kFsBytes when fs is stored.
namespace SettingsOffset {
constexpr size_t Bypass = SettingsItemOffset(SettingsItem::Bypass, false);
constexpr size_t F1 = SettingsItemOffset(SettingsItem::F1, false);
constexpr size_t F2 = SettingsItemOffset(SettingsItem::F2, false);
constexpr size_t F3 = SettingsItemOffset(SettingsItem::F3, false);
constexpr size_t F4 = SettingsItemOffset(SettingsItem::F4, false);
constexpr size_t Apass = SettingsItemOffset(SettingsItem::Apass, false);
constexpr size_t Astop = SettingsItemOffset(SettingsItem::Astop, false);
constexpr size_t Family = SettingsItemOffset(SettingsItem::Family, false);
constexpr size_t ResponseType = SettingsItemOffset(SettingsItem::ResponseType, false);
constexpr size_t HostWord = SettingsItemOffset(SettingsItem::HostWord, false);
constexpr size_t Gang12 = SettingsItemOffset(SettingsItem::Gang12, false);
constexpr size_t Gang34 = SettingsItemOffset(SettingsItem::Gang34, false);
constexpr size_t ViewExpanded = SettingsItemOffset(SettingsItem::ViewExpanded, false);
constexpr size_t OrderSetting = SettingsItemOffset(SettingsItem::OrderSetting, false);
constexpr size_t HostRate = SettingsItemOffset(SettingsItem::HostRate, false);
constexpr size_t Fs = SettingsItemOffset(SettingsItem::Fs, true);                 // only when fs is stored
constexpr size_t SaveState = SettingsItemOffset(SettingsItem::SaveState, false);  // without fs
constexpr size_t PathLength = SettingsItemOffset(SettingsItem::PathLength, false);
constexpr size_t PathBlock = SettingsItemOffset(SettingsItem::PathBlock, false);

constexpr size_t kFsBytes = SettingsItemBytes::Edge;
// Where an item after fs lies in a stream that stores fs or not.
constexpr size_t AfterRate(size_t offsetWithoutFs, bool fsStored) {
  return fsStored ? offsetWithoutFs + kFsBytes : offsetWithoutFs;
}
}  // namespace SettingsOffset

constexpr size_t kSettingsBytesWithoutRate = SettingsStreamBytes(false);
constexpr size_t kSettingsBytesWithRate = SettingsStreamBytes(true);
static_assert(SettingsOffset::HostRate == 71 && SettingsOffset::Fs == 75 && SettingsOffset::PathBlock == 83);
static_assert(SettingsOffset::AfterRate(SettingsOffset::PathBlock, true) ==
              SettingsItemOffset(SettingsItem::PathBlock, true));
static_assert(kSettingsBytesWithoutRate == 1107 && kSettingsBytesWithRate == 1115);
