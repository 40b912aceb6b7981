#pragma once
// Runs tarvex-host inside a folder of a test's own, with its temporary
// folder inside it too, so that every file a run leaves is seen.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "HostProgram.h"

// What tarvex-host runs with in `dir`: that folder current, its "tmp" the
// temporary folder.
inline ProgramOptions InFolder(const std::filesystem::path& dir) {
  return {.dir = dir, .environment = {"TMPDIR=" + (dir / "tmp").string()}};
}

// Runs tarvex-host with the arguments `parts` give (see Argv) in `dir`.
template <typename... Parts>
ProgramResult RunHostIn(const std::filesystem::path& dir, const Parts&... parts) {
  return RunProgram(Argv(std::filesystem::path(VIRELANCE_HOST_PATH), parts...), InFolder(dir));
}

// Every name in the folder and below it, relative to it ("tmp/x").
inline std::set<std::string> FilesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    names.insert(std::filesystem::relative(entry.path(), dir).string());
  return names;
}

// Lines of a program's output.
inline size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A test name from a command line: its letters and digits, the rest as
// single underscores ("process noise.wav out.xyz" -> "process_noise_wav_out_xyz").
inline std::string CommandName(const std::string& command) {
  std::string name;
  for (const char c : command) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "nothing" : name;
}
