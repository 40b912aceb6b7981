// tarvex-host screenshot renders the windows a user sees, and the module
// exports exactly its two entry points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "HostProgram.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  auto word = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           header[at + 3];
  };
  return {word(16), word(20)};
}

TEST(Screenshot, RendersTheDialogWithItsFrameNarrowOrWithThePlot) {
  const auto dir = fs::temp_directory_path() / ("virelance-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto r = RunHost("screenshot --out " + (dir / "narrow.png").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PngSize(dir / "narrow.png"), std::make_pair(618u - 328u, 292u));
  r = RunHost("screenshot --out " + (dir / "wide.png").string() +
              " --view --select family=Elliptic --set f1=1500 --wheel astop=+1 --click gang");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PngSize(dir / "wide.png"), std::make_pair(620u, 292u));
  r = RunHost("screenshot --window chooser --click Elliptic --out " + (dir / "chooser.png").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PngSize(dir / "chooser.png"), std::make_pair(347u, 216u));
  r = RunHost("screenshot --out " + (dir / "x.png").string() + " --set nothing=1");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("cannot perform --set nothing=1"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

TEST(Module, ExportsExactlyTheTwoEntryPoints) {
  const std::string command = "nm -D --defined-only " + std::string(VIRELANCE_MODULE_PATH);
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::string text(line);
    const auto space = text.find_last_of(' ');
    names.insert(text.substr(space + 1, text.find_last_not_of("\n") - space));
  }
  pclose(pipe);
  EXPECT_EQ(names, (std::set<std::string>{"GetInfoEffect", "LoadEffect"}));
}

}  // namespace
