#pragma once
// Where an effect instance runs. The module names its side files relative to
// its current folder ("ir_fresp.txt" at every Stop, the default coefficient
// file), so the host gives every instance a folder of its own: made with
// mkdtemp (mode 0700, so nothing can be planted in it), and removed with
// everything in it when the run ends.
#include <string>

// Sealed: for an instance whose side files nobody reads, a folder entered
// through a descriptor kept open in which no file can be made, so that the
// instance writes none: the process's own descriptor folder in procfs, or
// where that is missing, a folder removed as soon as it is made. Nothing is
// left to remove when the run ends or a signal cuts it short, and nothing
// can be planted there either.
enum class FolderCreation { Now, OnFirstUse, Sealed };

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
  bool Sealed() const { return sealed_ >= 0; }

 private:
  friend class ThreadWorkingFolder;
  mutable std::string path_;  // empty until made
  int sealed_ = -1;           // a sealed folder's descriptor (O_PATH)
};

// Makes a folder the calling thread's current folder until destroyed, when
// the thread's previous folder comes back. The thread first gets a working
// folder of its own (unshare(CLONE_FS)), so the other threads, and the paths
// the user typed, are not affected.
class ThreadWorkingFolder {
 public:
  // Throws CommandFailure when the switch is impossible.
  explicit ThreadWorkingFolder(const std::string& folder);
  explicit ThreadWorkingFolder(const PrivateFolder& folder);
  ~ThreadWorkingFolder();
  ThreadWorkingFolder(const ThreadWorkingFolder&) = delete;
  ThreadWorkingFolder& operator=(const ThreadWorkingFolder&) = delete;

 private:
  ThreadWorkingFolder(const std::string& folder, int descriptor);  // by descriptor unless -1
  int previous_ = -1;
};
