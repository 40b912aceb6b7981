#include "host/Preset.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/SettingsStream.h"

namespace {

class Writer {
public:
  template <typename T>
  void Put(const T& value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // little-endian in-memory form
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }
  std::vector<uint8_t> out;
};

class Reader {
public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    if (position_ + sizeof(T) > bytes_.size()) return false;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    return true;
  }

private:
  const std::vector<uint8_t>& bytes_;
  size_t position_ = 0;
};

template <typename Stream, typename Preset>
bool VisitItemsBeforeRate(Stream& s, Preset& p) {
  return s.Get(p.bypass) && s.Get(p.f1) && s.Get(p.f2) && s.Get(p.f3) && s.Get(p.f4) && s.Get(p.apass) &&
         s.Get(p.astop) && s.Get(p.family) && s.Get(p.responseType) && s.Get(p.hostWord) && s.Get(p.gang12) &&
         s.Get(p.gang34) && s.Get(p.viewExpanded) && s.Get(p.orderSetting) && s.Get(p.hostRate);
}

}  // namespace

std::string Preset::PathText() const {
  const auto length = static_cast<size_t>(std::clamp<int32_t>(pathLength, 0, static_cast<int32_t>(path.size())));
  const auto end = std::find(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length), '\0');
  return std::string(path.begin(), end);
}

void Preset::SetPath(const std::string& text) {
  path.fill('\0');
  const size_t n = std::min(text.size(), path.size() - 1);
  std::copy_n(text.begin(), n, path.begin());
  pathLength = static_cast<int32_t>(n);
}

std::vector<uint8_t> EncodePreset(const Preset& p) {
  Writer w;
  w.Put(p.bypass);
  for (double v : {p.f1, p.f2, p.f3, p.f4, p.apass, p.astop}) w.Put(v);
  w.Put(p.family);
  w.Put(p.responseType);
  w.Put(p.hostWord);
  w.Put(p.gang12);
  w.Put(p.gang34);
  w.Put(p.viewExpanded);
  w.Put(p.orderSetting);
  w.Put(p.hostRate);
  if (p.hostRate == 0) w.Put(p.fs);
  w.Put(p.saveCoeffs);
  w.Put(p.pathLength);
  w.out.insert(w.out.end(), p.path.begin(), p.path.end());
  return w.out;
}

std::optional<Preset> DecodePreset(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() != kSettingsBytesWithoutRate && bytes.size() != kSettingsBytesWithRate) {
    error = "a preset holds 1107 or 1115 bytes; this one holds " + std::to_string(bytes.size());
    return std::nullopt;
  }
  Preset p;
  Reader r(bytes);
  VisitItemsBeforeRate(r, p);
  const bool rateStored = p.hostRate == 0;
  if (rateStored != (bytes.size() == kSettingsBytesWithRate)) {
    error = rateStored ? "the preset says the rate was typed but holds no rate"
                       : "the preset holds a rate but says the host's rate is used";
    return std::nullopt;
  }
  if (rateStored) r.Get(p.fs);
  r.Get(p.saveCoeffs);
  r.Get(p.pathLength);
  for (char& c : p.path) r.Get(c);
  return p;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path;
    return {};
  }
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
