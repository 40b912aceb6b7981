/*
 * Converts between the settings record and its byte stream. Encoding and decoding both walk the
 * fields through VisitSettingsItems, with Writer appending each value's raw bytes and Reader
 * copying them back in the same order. Decoding happens in two stages, because the host-rate item
 * has to be known before the rest can be read.
 */
#include "hostkit/SettingsRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the settings stream is the little-endian in-memory form");

namespace {

// Appends values back to back, without padding or tags, so the order of the Put calls alone fixes
// each item's offset.
class Writer {
 public:
  Writer() { out.reserve(kSettingsBytesWithRate); }
  template <typename T>
  void Put(const T& value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <typename T>
  void Get(T& value) {
    // An item that does not fit whole leaves its field unchanged, which is how DecodeLeadingItems
    // keeps the defaults for a short input.
    if (position_ + sizeof(T) > bytes_.size()) return;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));
    position_ += sizeof(T);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace

std::string SettingsRecord::PathText() const {
  // pathLength may come from a decoded stream, so a negative value is taken as 0 and a large one
  // as the array's size.
  const auto length =
      static_cast<size_t>(std::clamp<int32_t>(pathLength, 0, static_cast<int32_t>(path.size())));
  const auto end = std::find(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length), '\0');
  return std::string(path.begin(), end);
}

void SettingsRecord::SetPath(const std::string& text) {
  // Clears what a longer earlier path left behind, as the whole array is part of the record.
  path.fill('\0');
  const size_t n = std::min(text.size(), kMaxPathCharacters);
  std::copy_n(text.begin(), n, path.begin());
  pathLength = static_cast<int32_t>(n);
}

std::string WrongSettingsSize(const char* what, uint64_t bytes) {
  return std::string("a ") + what + " holds " + std::to_string(kSettingsBytesWithoutRate) + " or " +
         std::to_string(kSettingsBytesWithRate) + " bytes; this one holds " + std::to_string(bytes);
}

std::vector<uint8_t> EncodeSettingsRecord(const SettingsRecord& record) {
  Writer writer;
  VisitSettingsItems(record, [&](SettingsItem, const auto& value) { writer.Put(value); });
  return writer.out;
}

std::optional<SettingsRecord> DecodeSettingsRecord(std::span<const uint8_t> bytes, std::string& error,
                                                   const char* what) {
  if (!IsSettingsStreamSize(bytes.size())) {
    error = WrongSettingsSize(what, bytes.size());
    return std::nullopt;
  }
  SettingsRecord record;
  Reader reader(bytes);
  const auto read = [&](SettingsItem, auto& value) { reader.Get(value); };
  VisitSettingsItems(record, read, SettingsItem::Bypass, SettingsItem::HostRate);
  // The flag and the size must agree: 1115 bytes with a stored rate, 1107 without, the 8 bytes
  // between them being the rate.
  if (record.StoresFs() != (bytes.size() == kSettingsBytesWithRate)) {
    error = record.StoresFs() ? std::string("the ") + what + " says the rate was typed but holds no rate"
                              : std::string("the ") + what + " holds a rate but says the host's rate is used";
    return std::nullopt;
  }
  // The same reader goes on from where the first visit stopped, just after the host-rate item.
  VisitSettingsItems(record, read, SettingsItem::Fs, SettingsItem::PathBlock);
  return record;
}

// Stops at the host-rate item, so it needs neither the size check nor the rate check.
SettingsRecord DecodeLeadingItems(std::span<const uint8_t> bytes) {
  SettingsRecord record;
  Reader reader(bytes);
  VisitSettingsItems(
      record, [&](SettingsItem, auto& value) { reader.Get(value); }, SettingsItem::Bypass,
      SettingsItem::HostRate);
  return record;
}
