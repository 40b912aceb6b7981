#include "hostkit/SettingsRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the settings stream is the little-endian in-memory form");

namespace {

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
    if (position_ + sizeof(T) > bytes_.size()) return;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));
    position_ += sizeof(T);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// Items 1 to 15, which every stream holds, in stream order. Each item's
// type is its stored size, checked against the layout.
template <typename Stream, typename Record>
void VisitItemsBeforeFs(Stream& s, Record& r) {
  static_assert(sizeof(r.bypass) == SettingsItemBytes::State && sizeof(r.f1) == SettingsItemBytes::Edge &&
                sizeof(r.family) == SettingsItemBytes::Code && sizeof(r.gang12) == SettingsItemBytes::Flag &&
                sizeof(r.hostRate) == SettingsItemBytes::State &&
                sizeof(r.path) == SettingsItemBytes::PathBlock);
  s.Get(r.bypass);
  s.Get(r.f1);
  s.Get(r.f2);
  s.Get(r.f3);
  s.Get(r.f4);
  s.Get(r.apass);
  s.Get(r.astop);
  s.Get(r.family);
  s.Get(r.responseType);
  s.Get(r.hostWord);
  s.Get(r.gang12);
  s.Get(r.gang34);
  s.Get(r.viewExpanded);
  s.Get(r.orderSetting);
  s.Get(r.hostRate);
}

// Items 16 (when stored) to 19.
template <typename Stream, typename Record>
void VisitItemsFromFs(Stream& s, Record& r) {
  if (r.hostRate == 0) s.Get(r.fs);
  s.Get(r.saveCoeffs);
  s.Get(r.pathLength);
  s.Get(r.path);
}

// Adapts a Writer to the visitors' Get.
struct WritingVisitor {
  Writer& writer;
  template <typename T>
  void Get(const T& value) {
    writer.Put(value);
  }
};

}  // namespace

std::string SettingsRecord::PathText() const {
  const auto length =
      static_cast<size_t>(std::clamp<int32_t>(pathLength, 0, static_cast<int32_t>(path.size())));
  const auto end = std::find(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length), '\0');
  return std::string(path.begin(), end);
}

void SettingsRecord::SetPath(const std::string& text) {
  path.fill('\0');
  const size_t n = std::min(text.size(), kMaxPathCharacters);
  std::copy_n(text.begin(), n, path.begin());
  pathLength = static_cast<int32_t>(n);
}

std::vector<uint8_t> EncodeSettingsRecord(const SettingsRecord& record) {
  Writer writer;
  WritingVisitor visitor{writer};
  VisitItemsBeforeFs(visitor, record);
  VisitItemsFromFs(visitor, record);
  return writer.out;
}

std::optional<SettingsRecord> DecodeSettingsRecord(std::span<const uint8_t> bytes, std::string& error,
                                                   const char* what) {
  if (bytes.size() != kSettingsBytesWithoutRate && bytes.size() != kSettingsBytesWithRate) {
    error = std::string("a ") + what + " holds " + std::to_string(kSettingsBytesWithoutRate) + " or " +
            std::to_string(kSettingsBytesWithRate) + " bytes; this one holds " + std::to_string(bytes.size());
    return std::nullopt;
  }
  SettingsRecord record;
  Reader reader(bytes);
  VisitItemsBeforeFs(reader, record);
  if (record.StoresFs() != (bytes.size() == kSettingsBytesWithRate)) {
    error = record.StoresFs() ? std::string("the ") + what + " says the rate was typed but holds no rate"
                              : std::string("the ") + what + " holds a rate but says the host's rate is used";
    return std::nullopt;
  }
  VisitItemsFromFs(reader, record);
  return record;
}

SettingsRecord DecodeLeadingItems(std::span<const uint8_t> bytes) {
  SettingsRecord record;
  Reader reader(bytes);
  VisitItemsBeforeFs(reader, record);
  return record;
}
