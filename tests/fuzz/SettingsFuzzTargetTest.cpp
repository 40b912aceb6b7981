// The settings fuzzer's target loads whatever stream it is given, and a
// stream with "save coeffs" set names the coefficient file the next load's
// designs write. Whatever the streams name (a file beside the scratch
// folder, an existing file, a symbolic link to one, a folder, a relative
// way out), the target writes only its own file in the current directory,
// the scratch folder the fuzzer runs in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "hostkit/SettingsRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A valid low-pass specification with "save coeffs" set and the given path.
std::vector<uint8_t> StreamNaming(const std::string& path) {
  SettingsRecord record;
  record.f1 = 1000;
  record.f2 = 2000;
  record.apass = 1;
  record.astop = 80;
  record.family = 12;
  record.responseType = 4;
  record.orderSetting = 2;
  record.saveCoeffs = 1;
  record.SetPath(path);
  return EncodeSettingsRecord(record);
}

TEST(SettingsFuzzTarget, WritesOnlyItsOwnFileInItsScratchFolderWhateverTheStreamsName) {
  const ScratchFolder folder("settings-fuzz");
  const fs::path scratch = folder.Path() / "scratch";
  const fs::path outside = folder.Path() / "outside";
  fs::create_directories(scratch);
  fs::create_directories(outside / "folder");
  std::ofstream(outside / "existing.txt") << "keep\n";
  fs::create_symlink(outside / "existing.txt", outside / "link");
  // The target takes the current directory as its scratch folder on its first input.
  fs::current_path(scratch);

  const std::vector<std::string> named = {
      (outside / "IIRcoeff.txt").string(), (outside / "existing.txt").string(), (outside / "link").string(),
      (outside / "folder").string(),       "../outside/relative.txt",           ""};
  // Each stream twice: the second load's designs export to what the first named.
  for (const std::string& path : named)
    for (int load = 0; load < 2; ++load) {
      const std::vector<uint8_t> stream = StreamNaming(path);
      LLVMFuzzerTestOneInput(stream.data(), stream.size());
    }
  fs::current_path(folder.Path());

  EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"outside", "scratch"}));
  EXPECT_EQ(Names(outside), (std::set<std::string>{"existing.txt", "folder", "link"}));
  EXPECT_TRUE(fs::is_empty(outside / "folder"));
  EXPECT_EQ(Contents(outside / "existing.txt"), "keep\n");
  // The export itself still ran, into the target's own file.
  EXPECT_EQ(Names(scratch), std::set<std::string>{"coefficients.txt"});
  EXPECT_EQ(Contents(scratch / "coefficients.txt").rfind("A0 ", 0), 0u);
}

}  // namespace
