// Saving and loading the effect's settings through the host, and bringing
// the dialog into line with what was loaded.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/PlugIn.h"
#include "core/SettingsStream.h"
#include "platform/Platform.h"
#include "ui/TextNumbers.h"

namespace {

static_assert(std::endian::native == std::endian::little, "the settings stream is little-endian in memory form");

// One item of the stream, written and read as its in-memory form.
template <typename T>
void WriteItem(PlugIn& effect, const T& value) {
  T copy = value;
  effect.CallHost(HostCode::WriteItem, static_cast<int32_t>(sizeof(T)), &copy);
}

// A read that delivers nothing leaves `value` as it was.
template <typename T>
void ReadItem(PlugIn& effect, T& value) {
  effect.CallHost(HostCode::ReadItem, static_cast<int32_t>(sizeof(T)), &value);
}

// Flags travel as one byte. Any non-zero byte sets the flag; the dialog
// acts on a loaded flag (checking a box, widening) only when it is exactly 1.
// Returns the byte.
uint8_t ReadFlag(PlugIn& effect, bool& flag) {
  uint8_t byte = flag ? 1 : 0;
  ReadItem(effect, byte);
  flag = byte != 0;
  return byte;
}

int32_t CheckState(const CButton& box) { return box.GetCheck() == BST_CHECKED ? 1 : 0; }

// The list index of a code, or -1 (no selection) when it is out of range.
int ListIndex(int32_t code, int32_t first, int32_t count) {
  const int64_t index = static_cast<int64_t>(code) - first;
  return index >= 0 && index < count ? static_cast<int>(index) : -1;
}

constexpr int kViewWidening = 330;

}  // namespace

void PlugIn::SaveSettings() {
  std::array<int32_t, kHostRecordWords> record{};
  CallHost(HostCode::SaveRecord, 0, record.data());
  const int32_t bypassState = CheckState(propDialog.bypassBox);
  const int32_t hostRateState = CheckState(propDialog.hostRateBox);
  const int32_t saveState = CheckState(propDialog.saveBox);

  WriteItem(*this, bypassState);
  WriteItem(*this, spec.f1);
  WriteItem(*this, spec.f2);
  WriteItem(*this, spec.f3);
  WriteItem(*this, spec.f4);
  WriteItem(*this, spec.apass);
  WriteItem(*this, spec.astop);
  WriteItem(*this, spec.family);
  WriteItem(*this, spec.responseType);
  WriteItem(*this, record[kHostRecordStoredWord]);
  WriteItem(*this, static_cast<uint8_t>(gang12 ? 1 : 0));
  WriteItem(*this, static_cast<uint8_t>(gang34 ? 1 : 0));
  WriteItem(*this, static_cast<uint8_t>(propDialog.viewExpanded ? 1 : 0));
  WriteItem(*this, spec.orderSetting);
  WriteItem(*this, hostRateState);
  if (hostRateState == 0) WriteItem(*this, spec.fs);
  WriteItem(*this, saveState);

  // At most 1023 characters, so the block always holds a terminating zero.
  std::array<char, kPathBlockBytes> block{};
  const size_t length = std::min(coeffPath.size(), kMaxPathCharacters);
  std::copy_n(coeffPath.begin(), length, block.begin());
  const auto pathLength = static_cast<int32_t>(std::strlen(block.data()));
  WriteItem(*this, pathLength);
  CallHost(HostCode::WriteItem, static_cast<int32_t>(block.size()), block.data());
}

void PlugIn::LoadSettings() {
  std::array<int32_t, kHostRecordWords> record{};
  CallHost(HostCode::LoadRecord, 0, record.data());

  // Locals start from the current state, so an item the host does not
  // deliver changes nothing.
  int32_t bypassState = CheckState(propDialog.bypassBox);
  ReadItem(*this, bypassState);
  ReadItem(*this, spec.f1);
  ReadItem(*this, spec.f2);
  ReadItem(*this, spec.f3);
  ReadItem(*this, spec.f4);
  ReadItem(*this, spec.apass);
  ReadItem(*this, spec.astop);
  ReadItem(*this, spec.family);
  ReadItem(*this, spec.responseType);
  ReadItem(*this, record[kHostRecordStoredWord]);
  const uint8_t gang12Byte = ReadFlag(*this, gang12);
  const uint8_t gang34Byte = ReadFlag(*this, gang34);
  const uint8_t viewByte = ReadFlag(*this, propDialog.viewExpanded);
  ReadItem(*this, spec.orderSetting);
  int32_t hostRateState = CheckState(propDialog.hostRateBox);
  ReadItem(*this, hostRateState);
  if (hostRateState == 0) {
    propDialog.hostRateBox.SetCheck(BST_UNCHECKED);
    ReadItem(*this, spec.fs);
  }
  int32_t saveState = 0;
  ReadItem(*this, saveState);

  if (bypassState == 1) {
    propDialog.bypassBox.SetCheck(BST_CHECKED);
    SetProcessingMode(kProcessingBypass);
  } else {
    propDialog.bypassBox.SetCheck(BST_UNCHECKED);
    SetProcessingMode(kProcessingFilter);
  }

  propDialog.f1Field.SetCommittedText(FormatShortest(spec.f1).c_str());
  propDialog.f2Field.SetCommittedText(FormatShortest(spec.f2).c_str());
  propDialog.f3Field.SetCommittedText(FormatShortest(spec.f3).c_str());
  propDialog.f4Field.SetCommittedText(FormatShortest(spec.f4).c_str());
  propDialog.apassField.SetCommittedText(FormatShortest(spec.apass).c_str());
  propDialog.astopField.SetCommittedText(FormatShortest(spec.astop).c_str());

  propDialog.familyList.SetCurSel(ListIndex(spec.family, FamilyCode::First, FamilyCode::Count));
  propDialog.responseList.SetCurSel(ListIndex(spec.responseType, ResponseCode::First, ResponseCode::Count));
  if (UsesFourEdges(spec.responseType)) {
    propDialog.f3Field.EnableWindow(TRUE);
    propDialog.f4Field.EnableWindow(TRUE);
  }
  if (gang12Byte == 1) propDialog.gang12Box.SetCheck(BST_CHECKED);
  if (gang34Byte == 1) propDialog.gang34Box.SetCheck(BST_CHECKED);
  if (viewByte == 1) propDialog.WidenBy(kViewWidening);

  if (hostRateState == 0) {
    propDialog.hostRateBox.SetCheck(BST_UNCHECKED);
    propDialog.fsField.EnableWindow(TRUE);
    propDialog.fsField.SetCommittedText(FormatShortest(spec.fs).c_str());
    // A rate that is not a number leaves the plot's axis as it is.
    if (const auto rate = DoubleToInt(spec.fs); rate && propDialog.plot) propDialog.plot->SetSampleRate(*rate);
    DesignFilter(spec.responseType, spec.family);
  }
  propDialog.orderSettingField.SetCommittedText(FormatInt(spec.orderSetting).c_str());
  DesignFilter(spec.responseType, spec.family);
  propDialog.orderDisplay.SetCommittedText(FormatInt(spec.order).c_str());
  if (saveState == 1) propDialog.saveBox.SetCheck(BST_CHECKED);

  // The path block. Its length is checked before the block is read; the
  // block is pre-filled with the current path so a stream that ends here
  // changes nothing.
  auto pathLength = static_cast<int32_t>(std::min(coeffPath.size(), kPathBlockBytes));
  ReadItem(*this, pathLength);
  if (pathLength < 0 || pathLength > static_cast<int32_t>(kPathBlockBytes)) {
    MessageBox(propDialog.GetSafeHwnd(), "Error loading configuration!", "Configuration Error", MB_OK);
    return;
  }
  std::array<char, kPathBlockBytes> block{};
  std::copy_n(coeffPath.begin(), std::min(coeffPath.size(), kPathBlockBytes), block.begin());
  CallHost(HostCode::ReadItem, static_cast<int32_t>(block.size()), block.data());
  // At most the block's bytes, ending earlier at a zero byte: a length of
  // exactly 1024 has no terminator inside the block.
  const auto end = std::find(block.begin(), block.begin() + pathLength, '\0');
  coeffPath.assign(block.begin(), end);
}
