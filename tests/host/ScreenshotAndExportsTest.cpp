// tarvex-host screenshot renders the windows a user sees, and the module
// exports exactly its two entry points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "HostProgram.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  // If the file is missing or short, the bytes not read stay zero, and the size then fails the
  // comparison in the test.
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers are big-endian: 00 00 01 22 is 290. Each byte is widened to unsigned before the
  // shift, as a high byte shifted by 24 would overflow an int. Width is at 16, after the signature
  // and the chunk's length and type.
  auto word = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           header[at + 3];
  };
  return {word(16), word(20)};
}

TEST(Screenshot, RendersTheDialogWithItsFrameNarrowOrWithThePlot) {
  const ScratchFolder dir("virelance-shot");
  auto r = RunHost("screenshot --out", dir / "narrow.png");
  ASSERT_EQ(r.status, 0) << r.output;
  // Without --view the picture is 290 wide, with it 620; the height is the same.
  EXPECT_EQ(PngSize(dir / "narrow.png"), std::make_pair(618u - 328u, 292u));
  r = RunHost("screenshot --out", dir / "wide.png",
              "--view --select family=Elliptic --set f1=1500 --wheel astop=+1 --click gang");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PngSize(dir / "wide.png"), std::make_pair(620u, 292u));
  r = RunHost("screenshot --window chooser --click Elliptic --out", dir / "chooser.png");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PngSize(dir / "chooser.png"), std::make_pair(347u, 216u));
  // A control that doesn't exist must fail the run and be named in the message.
  r = RunHost("screenshot --out", dir / "x.png", "--set nothing=1");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("cannot perform --set nothing=1"), std::string::npos) << r.output;
}

TEST(Module, ExportsExactlyTheTwoEntryPoints) {
  const auto listed = RunProgram(Argv("nm -D --defined-only", fs::path(VIRELANCE_MODULE_PATH)));
  ASSERT_EQ(listed.status, 0) << listed.output;
  std::set<std::string> names;
  std::istringstream lines(listed.output);
  // The name is what follows the last space of each nm line. A line without a space is kept whole,
  // since npos + 1 wraps to 0.
  for (std::string text; std::getline(lines, text);) names.insert(text.substr(text.find_last_of(' ') + 1));
  // Equality of sets fails on a missing entry point and also on any extra symbol that becomes
  // visible.
  EXPECT_EQ(names, (std::set<std::string>{"GetInfoEffect", "LoadEffect"}));
}

}  // namespace
