// Every test program runs in a folder of its own, made by mkdtemp and
// removed at its end: it is the current folder, and its "tmp" is the
// temporary folder (TMPDIR) of the program and of every program it starts.
// The effect writes its response dump into the current folder when it
// stops, and hosts and effects make their private folders in the temporary
// one; tests running side by side (or two runs of the suite) must not
// share either, and nothing may be left in the build tree or in /tmp.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ScratchFolder.h"

namespace {

class PrivateFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<ScratchFolder>("virelance-test");
    inside_ = std::make_unique<InsideFolder>(*folder_);
    const std::filesystem::path tmp = *folder_ / "tmp";
    std::filesystem::create_directory(tmp);
    if (const char* previous = ::getenv("TMPDIR")) previousTmp_ = previous;
    ::setenv("TMPDIR", tmp.c_str(), 1);
  }
  void TearDown() override {
    if (previousTmp_) {
      ::setenv("TMPDIR", previousTmp_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    inside_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<ScratchFolder> folder_;
  std::unique_ptr<InsideFolder> inside_;
  std::optional<std::string> previousTmp_;
};

// Google Test owns the environment.
[[maybe_unused]] const ::testing::Environment* const kPrivateFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateFolders);

}  // namespace
