// Every test program runs in a current folder of its own, removed at its
// end: the effect writes its response dump into the current folder when it
// stops, and tests running side by side (or two runs of the suite) must not
// share one, nor leave it in the build tree.
#include <gtest/gtest.h>

#include <memory>

#include "ScratchFolder.h"

namespace {

class PrivateCurrentFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<ScratchFolder>("virelance-test");
    inside_ = std::make_unique<InsideFolder>(*folder_);
  }
  void TearDown() override {
    inside_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<ScratchFolder> folder_;
  std::unique_ptr<InsideFolder> inside_;
};

// Google Test owns the environment.
[[maybe_unused]] const ::testing::Environment* const kPrivateCurrentFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateCurrentFolder);

}  // namespace
