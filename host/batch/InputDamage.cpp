#include "host/batch/InputDamage.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "host/batch/AudioFormat.h"

namespace {

// Streams written without knowing their length carry a placeholder near
// the 32-bit size fields' limit (0x7ffff000, 0xffffffff) or beyond.
constexpr sf_count_t kPlaceholderBytes = 0x7fff0000;

std::vector<std::string> LogLines(SNDFILE* file) {
  std::vector<char> log(1 << 14, '\0');
  sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
  std::vector<std::string> lines;
  std::istringstream text(log.data());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The number after "NAME :" at the start of a line (blanks before it
// skipped), or -1.
sf_count_t Field(const std::string& line, const char* name) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos || line.compare(start, std::strlen(name), name) != 0) return -1;
  size_t at = start + std::strlen(name);
  while (at < line.size() && line[at] == ' ') ++at;
  if (at >= line.size() || line[at] != ':') return -1;
  const char* number = line.c_str() + at + 1;
  char* end = nullptr;
  const long long value = std::strtoll(number, &end, 10);
  return end == number ? -1 : static_cast<sf_count_t>(value);
}

}  // namespace

sf_count_t DeclaredFrames(SNDFILE* file, const SF_INFO& info, bool streamed) {
  if (info.frames <= 0 || info.frames == SF_COUNT_MAX) return -1;
  const int frameBytes = BytesPerSample(info.format) * info.channels;
  if (streamed) {
    if (frameBytes > 0 && info.frames >= kPlaceholderBytes / frameBytes) return -1;
    return info.frames;
  }
  // The data chunk's length as the header gave it, where the log says it
  // was fitted to the file: "data : 192000 (should be 96000)" (WAV),
  // "Data Size : ..." (AU); AIFF's frame count stands in its COMM chunk.
  // W64's riff chunk is the one fitted; its data chunk's size counts the
  // chunk's own 24-byte header.
  sf_count_t aiffFrames = -1, w64Bytes = -1;
  bool fitted = false;
  for (const std::string& line : LogLines(file)) {
    if (const sf_count_t frames = Field(line, "Frames"); frames > 0) aiffFrames = frames;
    if (const sf_count_t bytes = Field(line, "data"); bytes > 24) w64Bytes = bytes - 24;
    if (line.find("(should be") == std::string::npos) continue;
    fitted = true;
    if (Field(line, "SSND") >= 0 && aiffFrames > info.frames) return aiffFrames;
    for (const char* name : {"data", "Data Size"})
      if (const sf_count_t bytes = Field(line, name);
          bytes > 0 && frameBytes > 0 && bytes / frameBytes > info.frames)
        return bytes / frameBytes;
  }
  if (fitted && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_W64 && frameBytes > 0 &&
      w64Bytes / frameBytes > info.frames)
    return w64Bytes / frameBytes;
  return info.frames;
}

std::string DamageWarning(const std::string& decoderError, const std::string& name, sf_count_t declared,
                          sf_count_t read) {
  const bool failed = !decoderError.empty();
  if (!failed && (declared < 0 || read >= declared)) return {};
  std::string reason = "the file ends early";
  if (failed) {
    reason = decoderError;
    for (const char* prefix : {"Error : ", "Error: "})
      if (reason.rfind(prefix, 0) == 0) reason.erase(0, std::strlen(prefix));
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  }
  const std::string declaredText = declared < 0
                                       ? "its header declares no length"
                                       : "its header declares " + std::to_string(declared) + " frames";
  return name + " is damaged: " + declaredText + ", " + std::to_string(read) + " could be read (" + reason +
         "); the output holds what could be read";
}
