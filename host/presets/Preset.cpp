#include "host/presets/Preset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

std::vector<uint8_t> EncodePreset(const Preset& preset) { return EncodeSettingsRecord(preset); }

std::optional<Preset> DecodePreset(const std::vector<uint8_t>& bytes, std::string& error) {
  return DecodeSettingsRecord(bytes, error, "preset");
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
  } else if (st.st_size < 0 || !IsSettingsStreamSize(static_cast<uint64_t>(st.st_size))) {
    error = WrongSettingsSize("preset", static_cast<uint64_t>(st.st_size));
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
