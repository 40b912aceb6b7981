#pragma once
// Where the output's bytes go, so that only the file the user named changes,
// and only when it is complete:
// - a regular file (or a new one) is written to a temporary file beside it
//   and renamed over it at the end; a replaced file keeps its mode;
// - a symbolic link is followed: its target is replaced, the link stays;
// - standard output ("-"), a device or a FIFO is written directly, as the
//   bytes come (never replaced by a regular file, never copied first).
// Until Commit, the temporary file is removed by the destructor and by the
// interrupt handler.
#include <cstdint>
#include <string>
#include <vector>

class OutputFile {
 public:
  // Throws CommandFailure when the destination cannot be written.
  explicit OutputFile(const std::string& destination);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The open file to write the sound file into: the temporary file, or the
  // destination itself when written directly.
  int Descriptor() const { return fd_; }
  // Whether what is written can be sought back over (not a pipe, a FIFO or
  // a terminal): a container's header can then be completed at the end.
  bool Seekable() const { return seekable_; }
  // Whether the temporary file itself becomes the destination (renamed into
  // place), rather than being copied out and removed.
  bool BecomesDestination() const { return !direct_; }
  // Puts the written bytes in place; throws CommandFailure.
  void Commit();

 private:
  void Discard();

  std::string destination_;  // as the user named it
  std::string target_;       // the file that changes (links followed)
  std::string temporary_;
  bool direct_ = false;  // standard output or a special file
  bool seekable_ = true;
  int fd_ = -1;
};

// Writes a small file whole through an OutputFile; throws CommandFailure.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
