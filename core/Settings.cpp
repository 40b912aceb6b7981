// Saving and loading the effect's settings through the host, and bringing
// the dialog into line with what was loaded.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/PlugIn.h"
#include "protocol/SettingsStream.h"
#include "platform/Platform.h"
#include "protocol/FilterCodes.h"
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

int32_t CheckState(const CButton& box) { return box.GetCheck() == BST_CHECKED ? 1 : 0; }
uint8_t FlagByte(bool flag) { return flag ? 1 : 0; }

// Every item the effect's specification holds.
template <typename From, typename To>
void CopySpecification(const From& from, To& to) {
  CopySpecificationItems(from, to);
  to.orderSetting = from.orderSetting;
  to.fs = from.fs;
}

// Items 1 to 17, each read over the effect's current value, so an item the
// host does not deliver changes nothing; the "save coeffs" state alone
// starts from 0. The specification goes straight into its fields; the states
// and flag bytes stay in the returned items, for the dialog and the designs
// to act on. Flags travel as one byte, and only a byte of exactly 1 means
// "on": the dialog checks a box or widens only then, so any other byte loads
// as "off" and a later save writes 0, as the loaded field means.
SettingsItems ReadSettingsItems(PlugIn& effect, std::array<int32_t, kHostRecordWords>& record) {
  PropDialog& dialog = effect.propDialog;
  SettingsItems loaded;
  loaded.bypass = CheckState(dialog.bypassBox);
  CopySpecification(effect.spec, loaded);
  loaded.hostWord = record[kHostRecordStoredWord];
  loaded.gang12 = FlagByte(effect.gang12);
  loaded.gang34 = FlagByte(effect.gang34);
  loaded.viewExpanded = FlagByte(dialog.viewExpanded);
  loaded.hostRate = CheckState(dialog.hostRateBox);
  loaded.saveCoeffs = 0;
  VisitSettingsItems(
      loaded,
      [&](SettingsItem item, auto& value) {
        ReadItem(effect, value);
        if (item == SettingsItem::HostRate && loaded.hostRate == 0)
          dialog.hostRateBox.SetCheck(BST_UNCHECKED);
      },
      SettingsItem::Bypass, SettingsItem::SaveState);
  CopySpecification(loaded, effect.spec);
  record[kHostRecordStoredWord] = loaded.hostWord;
  effect.gang12 = loaded.gang12 == 1;
  effect.gang34 = loaded.gang34 == 1;
  dialog.viewExpanded = loaded.viewExpanded == 1;
  return loaded;
}

// The dialog brought into line with the loaded values: bypass box and
// mode, the number fields, the lists, the band fields, the gang boxes and
// the width. Nothing here designs.
void ShowLoadedSettings(PlugIn& effect, const SettingsItems& loaded) {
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

  SelectCode(dialog.familyList, spec.family);
  SelectCode(dialog.responseList, spec.responseType);
  // f3 and f4 for a type that uses them, and for an unknown code below
  // HighPass, as the loader always has enabled them.
  if (IsKnownResponseType(spec.responseType) ? UsesFourEdges(spec.responseType)
                                             : spec.responseType < ResponseCode::HighPass) {
    dialog.f3Field.EnableWindow(TRUE);
    dialog.f4Field.EnableWindow(TRUE);
  }
  if (loaded.gang12 == 1) dialog.gang12Box.SetCheck(BST_CHECKED);
  if (loaded.gang34 == 1) dialog.gang34Box.SetCheck(BST_CHECKED);
  if (loaded.viewExpanded == 1) dialog.WidenBy(PropDialog::kViewWidening);
}

// The designs of a load: one for a typed rate (with its field and the
// plot's axis), then the final one with the order-setting field before it
// and the designed order after it. The "save coeffs" box is checked only
// after both, so the load's own designs export only for a box that was
// already checked.
void DesignLoadedSettings(PlugIn& effect, const SettingsItems& loaded) {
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
  if (loaded.saveCoeffs == 1) dialog.saveBox.SetCheck(BST_CHECKED);
}

// A path block the host did not deliver still holds this filling. No block
// that SaveSettings writes can look like it (a saved block always ends with
// a zero byte), so reading it back means "not delivered".
constexpr char kUndeliveredBlockByte = static_cast<char>(0xFF);

// Items 18 and 19. The length is checked before the block is read; a
// length or block that is not delivered leaves coeffPath as it is (a new
// length alone would otherwise cut the current path to a sibling path).
void ReadCoeffPath(PlugIn& effect, SettingsItems& loaded) {
  std::string& coeffPath = effect.coeffPath;
  loaded.pathLength = static_cast<int32_t>(std::min(coeffPath.size(), kPathBlockBytes));
  loaded.path.fill(kUndeliveredBlockByte);
  bool lengthValid = false;
  VisitSettingsItems(
      loaded,
      [&](SettingsItem item, auto& value) {
        if (item == SettingsItem::PathBlock && !lengthValid) return;
        ReadItem(effect, value);
        if (item != SettingsItem::PathLength) return;
        lengthValid = loaded.pathLength >= 0 && loaded.pathLength <= static_cast<int32_t>(kPathBlockBytes);
        if (!lengthValid)
          MessageBox(effect.propDialog.GetSafeHwnd(), "Error loading configuration!", "Configuration Error",
                     MB_OK);
      },
      SettingsItem::PathLength, SettingsItem::PathBlock);
  const auto& block = loaded.path;
  if (!lengthValid ||
      std::all_of(block.begin(), block.end(), [](char c) { return c == kUndeliveredBlockByte; }))
    return;
  // At most the block's bytes, ending earlier at a zero byte: a length of
  // exactly 1024 has no terminator inside the block.
  const auto end = std::find(block.begin(), block.begin() + loaded.pathLength, '\0');
  coeffPath.assign(block.begin(), end);
}

}  // namespace

void PlugIn::SaveSettings() {
  std::array<int32_t, kHostRecordWords> record{};
  CallHost(HostCode::SaveRecord, 0, record.data());
  SettingsItems saved;
  saved.bypass = CheckState(propDialog.bypassBox);
  CopySpecification(spec, saved);
  saved.hostWord = record[kHostRecordStoredWord];
  saved.gang12 = FlagByte(gang12);
  saved.gang34 = FlagByte(gang34);
  saved.viewExpanded = FlagByte(propDialog.viewExpanded);
  saved.hostRate = CheckState(propDialog.hostRateBox);
  saved.saveCoeffs = CheckState(propDialog.saveBox);
  // At most 1023 characters, so the block always holds a terminating zero.
  const size_t length = std::min(coeffPath.size(), kMaxPathCharacters);
  std::copy_n(coeffPath.begin(), length, saved.path.begin());
  saved.pathLength = static_cast<int32_t>(std::strlen(saved.path.data()));
  VisitSettingsItems(saved, [&](SettingsItem, const auto& value) { WriteItem(*this, value); });
}

void PlugIn::LoadSettings() {
  std::array<int32_t, kHostRecordWords> record{};
  CallHost(HostCode::LoadRecord, 0, record.data());
  SettingsItems loaded = ReadSettingsItems(*this, record);
  ShowLoadedSettings(*this, loaded);
  DesignLoadedSettings(*this, loaded);
  ReadCoeffPath(*this, loaded);
}
