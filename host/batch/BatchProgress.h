#pragma once
// The progress line of a run over many files, on standard error when it is
// a terminal: a bar and the percentage of the whole run (files done, and
// the part done of the files running), the files done of all, the names of
// those running, the time elapsed and the time still to go.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

class BatchProgress {
 public:
  BatchProgress(size_t files, bool enabled);
  // A file starts, moves on (`done` of `total` frames; total 0: unknown) or
  // ends; any thread.
  void Started(size_t file, const std::string& name);
  void Moved(size_t file, long long done, long long total);
  void Ended(size_t file);
  // Clears the line before other output goes to standard error, and at the
  // end.
  void Clear();

 private:
  void Draw();  // with lock_ held

  size_t files_;
  bool enabled_;
  std::mutex lock_;
  struct Running {
    std::string name;
    double part = 0;
  };
  std::map<size_t, Running> running_;
  size_t ended_ = 0;
  int shownTenths_ = -1;
  size_t shownLength_ = 0;
  std::chrono::steady_clock::time_point start_;
};
