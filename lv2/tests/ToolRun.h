#pragma once
// Runs a command line through the shell and captures what it printed.
#include <array>
#include <cstdio>
#include <string>

struct ToolResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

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
  return "LV2_PATH=" VL_LV2_BUNDLE "/..:/usr/lib/lv2 " + command;
}
