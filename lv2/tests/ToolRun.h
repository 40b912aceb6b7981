#pragma once
// Runs a command line through the shell and captures what it printed.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

struct ToolResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

// `text` as one word of a shell command line, whatever it holds (spaces,
// quotes, capitals in a build folder's path).
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline ToolResult RunTool(const std::string& command) {
  ToolResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  result.status = pclose(pipe);
  return result;
}

// LV2_PATH for the tools: the build tree's bundle and the system's
// specification bundles (so classes such as lv2:FilterPlugin are known).
inline std::string WithLv2Path(const std::string& command) {
  return "LV2_PATH=" + Quoted(VL_LV2_BUNDLE "/..:/usr/lib/lv2") + " " + command;
}

// A private folder of the test's own under the system's temporary folder
// (mkdtemp), empty when none could be made.
inline std::filesystem::path PrivateFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}
