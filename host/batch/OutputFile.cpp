#include "host/batch/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/cli/Diagnostics.h"
#include "host/cli/Interrupt.h"

namespace {

namespace fs = std::filesystem;

CommandFailure WriteFailure(const std::string& path, const std::string& why) {
  return CommandFailure(ExitStatus::kFailure, "cannot write " + path + ": " + why);
}

// The path that a write to `path` really changes: symbolic links followed
// one by one (a dangling link names the file to create).
std::string FollowLinks(const std::string& path) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current.string();
    std::error_code ec;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return current.string();
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  throw WriteFailure(path, "too many levels of symbolic links");
}

// The permission bits a newly created file gets from this process's umask.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Umask:") {
      unsigned mask = 022;
      status >> std::oct >> mask;
      return static_cast<mode_t>(0666 & ~mask);
    }
  }
  return 0644;
}

// A new file beside `target`, opened exclusively so that nothing planted
// under the same name is followed.
int CreateBeside(const std::string& target, std::string& temporary) {
  const fs::path base = fs::path(target);
  std::string name = ".";  // appended, not "." + ...: GCC 12 warns falsely on that
  name += base.filename().string();
  name += ".partial-";
  const std::string stem = (base.parent_path() / name).string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

OutputFile::OutputFile(const std::string& destination) : destination_(destination) {
  struct stat st {};
  bool exists = false;
  if (destination == "-") {
    direct_ = true;
  } else {
    target_ = FollowLinks(destination);
    exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) throw WriteFailure(destination, "it is a directory");
    direct_ = exists && !S_ISREG(st.st_mode);
  }
  if (direct_ && destination == "-") {
    fd_ = STDOUT_FILENO;
  } else if (direct_) {
    // Opening a FIFO waits for its reader; a signal ends the wait.
    while ((fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC)) < 0 && errno == EINTR)
      ThrowIfInterrupted("nothing was written");
  } else {
    fd_ = CreateBeside(target_, temporary_);
  }
  if (fd_ < 0) throw WriteFailure(destination, std::strerror(errno));
  if (direct_) {
    seekable_ = ::lseek(fd_, 0, SEEK_CUR) >= 0;
    return;
  }
  RemoveOnInterrupt(temporary_);
  {
    // A replaced file keeps its permissions (and, for root, its owner); a
    // new one gets what the umask allows, as any program's new file does.
    const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
    if (exists && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Only root may give a file away; anyone else's copy is theirs.
    }
    ::fchmod(fd_, mode);
  }
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (fd_ > STDOUT_FILENO) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    ForgetOnInterrupt(temporary_);
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

void OutputFile::Commit() {
  if (direct_) {
    Discard();
    return;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    throw WriteFailure(destination_, std::strerror(errno));
  ForgetOnInterrupt(temporary_);
  temporary_.clear();
  Discard();
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  OutputFile file(path);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(file.Descriptor(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw WriteFailure(path, std::strerror(errno));
    done += static_cast<size_t>(n);
  }
  file.Commit();
}
