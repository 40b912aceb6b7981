#include "host/CacheRelease.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "host/Interrupt.h"

namespace {

// cachestat(2) (Linux 6.5): how many of a file's pages are cached, dirty
// and being written. The C library does not wrap it yet; its number is the
// same on these architectures.
#if defined(__x86_64__) || defined(__aarch64__)
constexpr long kCacheStatCall = 451;
#else
constexpr long kCacheStatCall = -1;
#endif
struct CacheStatRange {
  uint64_t offset, length;  // length 0: to the end of the file
};
struct CacheStat {
  uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
};

bool ReadCacheStat(int fd, uint64_t offset, uint64_t length, CacheStat& stat) {
  if (kCacheStatCall < 0) return false;
  CacheStatRange range{offset, length};
  return ::syscall(kCacheStatCall, fd, &range, &stat, 0) == 0;
}

// The file goes a segment at a time, so that a few unwritten pages (a
// header rewritten at the end, say) keep only their own segment. A segment
// holds whole folios (the page cache's units, up to 2 MB here), since only
// those wholly inside a range are released.
constexpr uint64_t kSegment = 4 << 20;

void Release(int fd, uint64_t size) {
  for (uint64_t at = 0; at < size; at += kSegment) {
    CacheStat stat{};
    // Unwritten pages would be sent to the disk by the release, only to be
    // thrown away by the rename, which discards them unwritten: their
    // segment is left alone, and so is a file whose pages cannot be counted.
    if (!ReadCacheStat(fd, at, kSegment, stat)) return;
    if (stat.dirty > 0 || stat.cached == 0) continue;
    const auto offset = static_cast<off_t>(at), length = static_cast<off_t>(kSegment);
    ::posix_fadvise(fd, offset, length, POSIX_FADV_DONTNEED);
    // Pages still on their way to the disk (written shortly before, as a
    // previous run's output is) cannot go yet: they are waited for, as the
    // rename would, and released after.
    if (stat.writeback > 0) {
      ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WAIT_AFTER);
      ::posix_fadvise(fd, offset, length, POSIX_FADV_DONTNEED);
    }
  }
}

}  // namespace

CacheRelease::CacheRelease(const std::string& path, long long minimumBytes) {
  // Non-blocking, so that a FIFO put in the file's place is not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < minimumBytes) {
    ::close(fd);
    return;
  }
  // Started with the interrupt signals held back, the thread inherits them
  // blocked: they go to the thread that handles them.
  const InterruptsHeld held;
  try {
    const auto size = static_cast<uint64_t>(st.st_size);
    thread_ = std::thread([fd, size] {
      Release(fd, size);
      ::close(fd);
    });
  } catch (const std::system_error&) {
    ::close(fd);  // no thread to spare: the rename frees the pages
  }
}

CacheRelease::~CacheRelease() { Wait(); }

bool CacheRelease::Available() {
  // Asked about no file, a kernel that has the call says so (EBADF).
  CacheStat stat{};
  return kCacheStatCall >= 0 && !ReadCacheStat(-1, 0, 0, stat) && errno != ENOSYS;
}

void CacheRelease::Wait() {
  if (thread_.joinable()) thread_.join();
}
