#pragma once
// Where an effect instance runs. The module names its side files relative to
// its current folder ("ir_fresp.txt" at every Stop, the default coefficient
// file), so the host gives every instance a folder of its own: made with
// mkdtemp (mode 0700, so nothing can be planted in it), and removed with
// everything in it when the run ends.
#include <string>

enum class FolderCreation { Now, OnFirstUse };

class PrivateFolder {
 public:
  // Throws CommandFailure when no folder can be made. A scratch folder that
  // most runs never need is made on first use: making and removing folders
  // is not free on every file system.
  explicit PrivateFolder(FolderCreation creation = FolderCreation::Now);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& Path() const;
  std::string File(const std::string& name) const { return Path() + "/" + name; }

 private:
  mutable std::string path_;  // empty until made
};

// Makes a folder the calling thread's current folder until destroyed, when
// the thread's previous folder comes back. The thread first gets a working
// folder of its own (unshare(CLONE_FS)), so the other threads, and the paths
// the user typed, are not affected.
class ThreadWorkingFolder {
 public:
  // Throws CommandFailure when the switch is impossible.
  explicit ThreadWorkingFolder(const std::string& folder);
  ~ThreadWorkingFolder();
  ThreadWorkingFolder(const ThreadWorkingFolder&) = delete;
  ThreadWorkingFolder& operator=(const ThreadWorkingFolder&) = delete;

 private:
  int previous_ = -1;
};
