#pragma once
// The settings stream: a fixed sequence of items, each the little-endian
// in-memory form of its value, written one host code 13 per item and read
// back one code 14 per item.
//
//  #  item               bytes
//  1  bypass state        4   (1 checked, 0 unchecked)
//  2  f1                  8
//  3  f2                  8
//  4  f3                  8
//  5  f4                  8
//  6  apass               8
//  7  astop               8
//  8  family              4
//  9  responseType        4
// 10  host word           4   (fifth word of the host's record)
// 11  gang12              1
// 12  gang34              1
// 13  viewExpanded        1
// 14  orderSetting        4
// 15  host-rate state     4
// 16  fs                  8   (only when item 15 is 0)
// 17  save state          4
// 18  path length         4
// 19  path block       1024   (coeffPath, zero-filled)
#include <cstddef>
#include <cstdint>

constexpr size_t kPathBlockBytes = 1024;
constexpr size_t kSettingsBytesWithoutRate = 1107;
constexpr size_t kSettingsBytesWithRate = 1115;
constexpr size_t kHostRecordBytes = 60;
