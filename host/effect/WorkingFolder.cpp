#include "host/effect/WorkingFolder.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/cli/Diagnostics.h"
#include "host/cli/Interrupt.h"

namespace {

std::string TemporaryRoot() {
  // Absolute, because the folder is entered and named from other folders.
  const char* tmp = std::getenv("TMPDIR");
  std::error_code ec;
  const auto root = std::filesystem::absolute(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp", ec);
  return ec ? "/tmp" : root.string();
}

// Every thread gets its own current folder once; later switches stay private.
void UnshareWorkingFolder() {
  thread_local bool unshared = false;
  if (unshared) return;
  if (::unshare(CLONE_FS) != 0)
    throw CommandFailure(
        ExitStatus::kFailure,
        std::string("cannot give the effect a working folder of its own: ") + std::strerror(errno));
  unshared = true;
}

std::string MadeFolder() {
  std::string pattern = TemporaryRoot() + "/tarvex-host-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr)
    throw CommandFailure(ExitStatus::kFailure, "cannot make a private working folder in " + TemporaryRoot() +
                                                   ": " + std::strerror(errno));
  return name.data();
}

constexpr char kProcessOwnFolder[] = "/proc/self/fdinfo";

// The process's own folder of descriptor details in procfs: no one, root
// included, can make a file or folder there, and nothing need be made (or
// removed: removing a folder can take milliseconds, on a file system
// mounted with online discard, say). -1 where procfs is missing.
int ProcessOwnFolder() {
  const int folder = ::open(kProcessOwnFolder, O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct statfs fs {};
  if (folder >= 0 && ::fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC) return folder;
  if (folder >= 0) ::close(folder);
  return -1;
}

}  // namespace

PrivateFolder::PrivateFolder(FolderCreation creation) {
  if (creation == FolderCreation::Now) Path();
  if (creation != FolderCreation::Sealed) return;
  sealed_ = ProcessOwnFolder();
  if (sealed_ >= 0) {
    path_ = kProcessOwnFolder;
    return;
  }
  // Else a folder removed as soon as it is made, so nothing is registered
  // for removal on a signal.
  const std::string made = MadeFolder();
  sealed_ = ::open(made.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int error = errno;
  ::rmdir(made.c_str());
  if (sealed_ < 0)
    throw CommandFailure(ExitStatus::kFailure,
                         "cannot enter the working folder " + made + ": " + std::strerror(error));
  path_ = made;  // names nothing: a file named in it cannot be opened
}

const std::string& PrivateFolder::Path() const {
  if (!path_.empty()) return path_;
  path_ = MadeFolder();
  RemoveFolderOnInterrupt(path_);
  return path_;
}

PrivateFolder::~PrivateFolder() {
  if (Sealed()) {
    ::close(sealed_);
    return;
  }
  if (path_.empty()) return;
  ForgetFolderOnInterrupt(path_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ThreadWorkingFolder::ThreadWorkingFolder(const std::string& folder) : ThreadWorkingFolder(folder, -1) {}

ThreadWorkingFolder::ThreadWorkingFolder(const PrivateFolder& folder)
    : ThreadWorkingFolder(folder.Sealed() ? folder.path_ : folder.Path(), folder.sealed_) {}

ThreadWorkingFolder::ThreadWorkingFolder(const std::string& folder, int descriptor) {
  UnshareWorkingFolder();
  // O_PATH: the way back works even from a folder this process may not read.
  previous_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (previous_ < 0)
    throw CommandFailure(ExitStatus::kFailure,
                         std::string("cannot note the current folder: ") + std::strerror(errno));
  if ((descriptor >= 0 ? ::fchdir(descriptor) : ::chdir(folder.c_str())) != 0) {
    const int error = errno;
    ::close(previous_);
    throw CommandFailure(ExitStatus::kFailure,
                         "cannot enter the working folder " + folder + ": " + std::strerror(error));
  }
}

ThreadWorkingFolder::~ThreadWorkingFolder() {
  if (previous_ < 0) return;
  if (::fchdir(previous_) != 0) {
    // The previous folder is gone; the thread stays where it is.
  }
  ::close(previous_);
}
