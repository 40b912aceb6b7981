#pragma once
// Runs the LV2 tools and tarvex-host from argument vectors, without a shell,
// and captures what they printed (standard output and standard error).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"

using ToolResult = ProgramResult;

// LV2_PATH for the tools: the build tree's bundle and the system's
// specification bundles (so classes such as lv2:FilterPlugin are known),
// after `first` when given.
inline ProgramOptions Lv2Path(const std::string& first = "") {
  return {
      .environment = {"LV2_PATH=" + (first.empty() ? "" : first + ":") + VL_LV2_BUNDLE "/..:/usr/lib/lv2"}};
}

// Every Turtle file of the bundle (the plugins' and the presets'), by name.
inline std::vector<std::string> BundleTurtleFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(VL_LV2_BUNDLE))
    if (entry.path().extension() == ".ttl") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// lv2_validate on the bundle's Turtle files and `files` (relative to
// `folder`). The tool splits its arguments at spaces, so it runs in `folder`
// with relative names only, and sees the bundle through a link there (in a
// folder that is no bundle itself, so hosts searching `folder` do not find
// the plugins twice).
inline ToolResult ValidateBesideTheBundle(const std::filesystem::path& folder,
                                          const std::vector<std::string>& files) {
  const std::filesystem::path link = folder / "validation" / "plugins";
  if (!std::filesystem::exists(link)) {
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_directory_symlink(VL_LV2_BUNDLE, link);
  }
  std::vector<std::string> argv = {VL_LV2_VALIDATE};
  for (const auto& name : BundleTurtleFiles()) argv.push_back("validation/plugins/" + name);
  argv.insert(argv.end(), files.begin(), files.end());
  return RunProgram(argv, {.dir = folder});
}
