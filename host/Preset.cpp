#include "host/Preset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

std::optional<Preset> ReadPresetFile(const std::string& path, std::string& error) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; the
  // type and size are checked on the open file before a byte is read, and
  // no more than a preset's size is ever read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot read it: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::vector<uint8_t> bytes;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file, so not a preset";
  } else if (st.st_size != static_cast<off_t>(kSettingsBytesWithoutRate) &&
             st.st_size != static_cast<off_t>(kSettingsBytesWithRate)) {
    error = "a preset holds 1107 or 1115 bytes; this one holds " + std::to_string(st.st_size);
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);  // a file that shrank meanwhile decodes as too short
  }
  ::close(fd);
  if (!error.empty()) return std::nullopt;
  return DecodePreset(bytes, error);
}

Preset WithoutCoefficientFile(Preset preset) {
  preset.saveCoeffs = 0;
  preset.SetPath("");
  return preset;
}
