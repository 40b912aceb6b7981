#pragma once
// Frees the cached pages of a file that is about to be replaced, on a thread
// of its own, while the replacement is still being made. The rename that
// replaces the file drops the last reference to it, and the kernel frees
// all of its cached pages inside that call, first waiting for any still
// being written to the disk (together some milliseconds for a file of tens
// of megabytes); done beforehand, the rename finds none left. The file
// itself does not change, and a failed run leaves it as it was: reading it
// again only reads it from the disk. Pages not yet written are left where
// they are, with the few megabytes around them (releasing would write them to
// the disk), and so is every page on a kernel that cannot tell.
#include <string>
#include <thread>

class CacheRelease {
 public:
  // Starts releasing the cache of `path` when it is a regular file of at
  // least `minimumBytes` that can be opened for reading; does nothing
  // otherwise. Never throws.
  CacheRelease(const std::string& path, long long minimumBytes);
  // Wait().
  ~CacheRelease();
  CacheRelease(const CacheRelease&) = delete;
  CacheRelease& operator=(const CacheRelease&) = delete;

  // Returns when the release is done (at once when none runs).
  void Wait();

  // Whether the kernel counts a file's unwritten pages; without that no
  // file is released.
  static bool Available();

 private:
  std::thread thread_;
};
