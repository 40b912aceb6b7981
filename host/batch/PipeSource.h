#pragma once
// libsndfile's reading through a descriptor that cannot seek (standard
// input from a pipe, a FIFO, a terminal or another device), so that such
// input streams: it is read as it comes, in constant memory, never copied
// anywhere first.
//
// Opening a sound file reads its header, and some of libsndfile's readers
// seek back over it while they do (FLAC among them), or back to where the
// samples start once it is open (WAV, AIFF). So the bytes read until the
// file is open are kept, and seeks within them (or forward, by reading on)
// succeed; after Opened() nothing more is kept, and the copy goes once the
// reading has passed it: from then on only forward seeks work. The end of
// the stream is unknown: its length is reported as the largest there is.
#include <sndfile.h>

#include <string>
#include <vector>

class PipeSource {
 public:
  explicit PipeSource(int fd) : fd_(fd) {}
  PipeSource(const PipeSource&) = delete;
  PipeSource& operator=(const PipeSource&) = delete;

  // The callbacks for sf_open_virtual, with this object as user data.
  static SF_VIRTUAL_IO& Callbacks();
  // The header is read: the kept bytes go.
  void Opened();
  // The system's reason when a read failed (empty when none did).
  const std::string& Failure() const { return failure_; }

 private:
  sf_count_t Read(void* to, sf_count_t count);
  sf_count_t Seek(sf_count_t offset, int whence);
  // Reads up to `count` new bytes from the descriptor (all of them unless
  // it ends or fails), keeping them while the header is read.
  sf_count_t Pull(char* to, sf_count_t count);

  int fd_;
  std::vector<char> kept_;  // the stream's bytes from keptFrom_ to pulled_
  sf_count_t keptFrom_ = 0;
  bool keeping_ = true;
  sf_count_t position_ = 0;  // where libsndfile reads next
  sf_count_t pulled_ = 0;    // bytes taken from the descriptor
  std::string failure_;
};
