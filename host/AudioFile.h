#pragma once
// Reading and writing sound files with libsndfile, and writing through a
// temporary file that replaces the destination only when complete.
#include <sndfile.h>

#include <memory>
#include <string>

struct SndFileCloser {
  void operator()(SNDFILE* file) const {
    if (file) sf_close(file);
  }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Output formats by name: "float", "double", "pcm24"; empty keeps the input's.
// Returns 0 for an unknown name.
int OutputFormat(const SF_INFO& input, const std::string& name);

// A temporary file beside the destination, removed unless Commit() renamed
// it over the destination.
class PendingFile {
public:
  explicit PendingFile(std::string destination);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  const std::string& TemporaryPath() const { return temporary_; }
  bool Commit();

private:
  std::string destination_;
  std::string temporary_;
  bool committed_ = false;
};

// A progress bar on standard error, drawn only when it is a terminal.
class ProgressBar {
public:
  explicit ProgressBar(long long total);
  void Update(long long done);
  void Finish();

private:
  long long total_;
  int shown_ = -1;
  bool enabled_;
};
