/*
 * Converts presets to and from settings-record bytes and moves whole files between disk and
 * memory, reporting failures through an error text.
 */
#include "host/Preset.h"

#include <fstream>
#include <iterator>

std::vector<uint8_t> EncodePreset(const Preset& preset) { return EncodeSettingsRecord(preset); }

std::optional<Preset> DecodePreset(const std::vector<uint8_t>& bytes, std::string& error) {
  return DecodeSettingsRecord(bytes, error, "preset");
}

// An empty file also yields an empty vector, so callers must look at error, which is left
// untouched on success, to recognise a failed open.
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
