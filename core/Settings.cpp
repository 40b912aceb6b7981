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

static_assert(std::endian::native == std::endian::little,
              "the settings stream is little-endian in memory form");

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

// Flags travel as one byte, and only a byte of exactly 1 means "on": the
// dialog checks a box or widens only then, so any other byte loads as "off"
// and a later save writes 0, as the loaded field means. Returns the byte.
uint8_t ReadFlag(PlugIn& effect, bool& flag) {
  uint8_t byte = flag ? 1 : 0;
  ReadItem(effect, byte);
  flag = byte == 1;
  return byte;
}

int32_t CheckState(const CButton& box) { return box.GetCheck() == BST_CHECKED ? 1 : 0; }

// The list index of a code, or -1 (no selection) when it is out of range.
int ListIndex(int32_t code, int32_t first, int32_t count) {
  const int64_t index = static_cast<int64_t>(code) - first;
  return index >= 0 && index < count ? static_cast<int>(index) : -1;
}

// The states of items 1, 15 and 17 and the flag bytes as the stream held
// them: what the dialog and the designs act on after the items are read.
struct LoadedStates {
  int32_t bypass = 0;
  int32_t hostRate = 0;
  int32_t save = 0;
  uint8_t gang12 = 0;
  uint8_t gang34 = 0;
  uint8_t view = 0;
};

// Items 1 to 17: the specification straight into its fields, the states
// into locals. Every local starts from the current state, so an item the
// host does not deliver changes nothing.
LoadedStates ReadSettingsItems(PlugIn& effect, std::array<int32_t, kHostRecordWords>& record) {
  PropDialog& dialog = effect.propDialog;
  FilterSpec& spec = effect.spec;
  LoadedStates loaded;
  loaded.bypass = CheckState(dialog.bypassBox);
  ReadItem(effect, loaded.bypass);
  ReadItem(effect, spec.f1);
  ReadItem(effect, spec.f2);
  ReadItem(effect, spec.f3);
  ReadItem(effect, spec.f4);
  ReadItem(effect, spec.apass);
  ReadItem(effect, spec.astop);
  ReadItem(effect, spec.family);
  ReadItem(effect, spec.responseType);
  ReadItem(effect, record[kHostRecordStoredWord]);
  loaded.gang12 = ReadFlag(effect, effect.gang12);
  loaded.gang34 = ReadFlag(effect, effect.gang34);
  loaded.view = ReadFlag(effect, dialog.viewExpanded);
  ReadItem(effect, spec.orderSetting);
  loaded.hostRate = CheckState(dialog.hostRateBox);
  ReadItem(effect, loaded.hostRate);
  if (loaded.hostRate == 0) {
    dialog.hostRateBox.SetCheck(BST_UNCHECKED);
    ReadItem(effect, spec.fs);
  }
  ReadItem(effect, loaded.save);
  return loaded;
}

// The dialog brought into line with the loaded values: bypass box and
// mode, the number fields, the lists, the band fields, the gang boxes and
// the width. Nothing here designs.
void ShowLoadedSettings(PlugIn& effect, const LoadedStates& loaded) {
  PropDialog& dialog = effect.propDialog;
  const FilterSpec& spec = effect.spec;
  if (loaded.bypass == 1) {
    dialog.bypassBox.SetCheck(BST_CHECKED);
    effect.SetProcessingMode(kProcessingBypass);
  } else {
    dialog.bypassBox.SetCheck(BST_UNCHECKED);
    effect.SetProcessingMode(kProcessingFilter);
  }

  dialog.f1Field.SetCommittedText(FormatShortest(spec.f1).c_str());
  dialog.f2Field.SetCommittedText(FormatShortest(spec.f2).c_str());
  dialog.f3Field.SetCommittedText(FormatShortest(spec.f3).c_str());
  dialog.f4Field.SetCommittedText(FormatShortest(spec.f4).c_str());
  dialog.apassField.SetCommittedText(FormatShortest(spec.apass).c_str());
  dialog.astopField.SetCommittedText(FormatShortest(spec.astop).c_str());

  dialog.familyList.SetCurSel(ListIndex(spec.family, FamilyCode::First, FamilyCode::Count));
  dialog.responseList.SetCurSel(ListIndex(spec.responseType, ResponseCode::First, ResponseCode::Count));
  if (UsesFourEdges(spec.responseType)) {
    dialog.f3Field.EnableWindow(TRUE);
    dialog.f4Field.EnableWindow(TRUE);
  }
  if (loaded.gang12 == 1) dialog.gang12Box.SetCheck(BST_CHECKED);
  if (loaded.gang34 == 1) dialog.gang34Box.SetCheck(BST_CHECKED);
  if (loaded.view == 1) dialog.WidenBy(PropDialog::kViewWidening);
}

// The designs of a load: one for a typed rate (with its field and the
// plot's axis), then the final one with the order-setting field before it
// and the designed order after it. The "save coeffs" box is checked only
// after both, so the load's own designs export only for a box that was
// already checked.
void DesignLoadedSettings(PlugIn& effect, const LoadedStates& loaded) {
  PropDialog& dialog = effect.propDialog;
  FilterSpec& spec = effect.spec;
  if (loaded.hostRate == 0) {
    dialog.hostRateBox.SetCheck(BST_UNCHECKED);
    dialog.fsField.EnableWindow(TRUE);
    dialog.fsField.SetCommittedText(FormatShortest(spec.fs).c_str());
    // A rate that is not a number leaves the plot's axis as it is.
    if (const auto rate = DoubleToInt(spec.fs); rate && dialog.plot) dialog.plot->SetSampleRate(*rate);
    effect.DesignFilter(spec.responseType, spec.family);
  }
  dialog.orderSettingField.SetCommittedText(FormatInt(spec.orderSetting).c_str());
  effect.DesignFilter(spec.responseType, spec.family);
  dialog.orderDisplay.SetCommittedText(FormatInt(spec.order).c_str());
  if (loaded.save == 1) dialog.saveBox.SetCheck(BST_CHECKED);
}

// A path block the host did not deliver still holds this filling. No block
// that SaveSettings writes can look like it (a saved block always ends with
// a zero byte), so reading it back means "not delivered".
constexpr char kUndeliveredBlockByte = static_cast<char>(0xFF);

// Items 18 and 19. The length is checked before the block is read; a
// length or block that is not delivered leaves coeffPath as it is (a new
// length alone would otherwise cut the current path to a sibling path).
void ReadCoeffPath(PlugIn& effect) {
  std::string& coeffPath = effect.coeffPath;
  auto pathLength = static_cast<int32_t>(std::min(coeffPath.size(), kPathBlockBytes));
  ReadItem(effect, pathLength);
  if (pathLength < 0 || pathLength > static_cast<int32_t>(kPathBlockBytes)) {
    MessageBox(effect.propDialog.GetSafeHwnd(), "Error loading configuration!", "Configuration Error", MB_OK);
    return;
  }
  std::array<char, kPathBlockBytes> block;
  block.fill(kUndeliveredBlockByte);
  effect.CallHost(HostCode::ReadItem, static_cast<int32_t>(block.size()), block.data());
  if (std::all_of(block.begin(), block.end(), [](char c) { return c == kUndeliveredBlockByte; })) return;
  // At most the block's bytes, ending earlier at a zero byte: a length of
  // exactly 1024 has no terminator inside the block.
  const auto end = std::find(block.begin(), block.begin() + pathLength, '\0');
  coeffPath.assign(block.begin(), end);
}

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
  const LoadedStates loaded = ReadSettingsItems(*this, record);
  ShowLoadedSettings(*this, loaded);
  DesignLoadedSettings(*this, loaded);
  ReadCoeffPath(*this);
}
