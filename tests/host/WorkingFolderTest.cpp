// An effect's working folder: a kept one holds what the effect writes until
// it goes; a sealed one refuses every file, and neither is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/effect/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

// The temporary folder the host makes its folders in (this program's own).
fs::path Tmp() { return std::getenv("TMPDIR"); }

// Creates `name` in the current folder as the effect creates its side
// files; the error number when that fails, 0 when it succeeds.
int CreateHere(const char* name) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

TEST(WorkingFolder, AKeptFolderHoldsTheEffectsFilesUntilItGoes) {
  std::string path;
  {
    const PrivateFolder folder;
    path = folder.Path();
    EXPECT_FALSE(folder.Sealed());
    {
      const ThreadWorkingFolder here(folder);
      EXPECT_EQ(CreateHere("ir_fresp.txt"), 0);
    }
    EXPECT_TRUE(fs::exists(folder.File("ir_fresp.txt")));
    EXPECT_FALSE(fs::exists("ir_fresp.txt"));  // the thread came back
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(Tmp()));
}

TEST(WorkingFolder, ASealedFolderRefusesEveryFileAndLeavesNothing) {
  const fs::path before = fs::current_path();
  const PrivateFolder folder(FolderCreation::Sealed);
  EXPECT_TRUE(folder.Sealed());
  EXPECT_TRUE(fs::is_empty(Tmp()));  // none made, or gone before anything could run in it
  for (int entered = 0; entered < 2; ++entered) {
    const ThreadWorkingFolder here(folder);
    EXPECT_EQ(CreateHere("ir_fresp.txt"), ENOENT);
    EXPECT_NE(::mkdir("sub", 0700), 0);
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists("ir_fresp.txt"));
  EXPECT_FALSE(fs::exists(folder.File("ir_fresp.txt")));
  EXPECT_TRUE(fs::is_empty(Tmp()));
}

}  // namespace
