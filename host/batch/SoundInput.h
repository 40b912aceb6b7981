#pragma once
// The sound file `process` reads: a named file, or standard input ("-").
// Anything that can seek (a regular file, standard input redirected from
// one) is read in place; a pipe, a FIFO or another device streams through a
// PipeSource, never copied anywhere first.
#include <sndfile.h>

#include <memory>
#include <string>

#include "host/batch/AudioFormat.h"
#include "host/batch/PipeSource.h"

class SoundInput {
 public:
  // Throws CommandFailure with a one-line reason.
  explicit SoundInput(const std::string& path);
  ~SoundInput();
  SoundInput(const SoundInput&) = delete;
  SoundInput& operator=(const SoundInput&) = delete;

  // Read up to `frames` frames into `to`; fewer at the end or when the
  // decoder fails (whose error Damage then names).
  sf_count_t Read(float* to, sf_count_t frames);
  sf_count_t Read(double* to, sf_count_t frames);
  const SF_INFO& Info() const { return info_; }
  // Read as floats: the file's own samples, no conversion.
  bool Floats() const { return floats_; }
  // Whether the input streams (its length may be unknown).
  bool Streamed() const { return pipe_ != nullptr; }
  // The frames the header declares, or -1 when unknown.
  sf_count_t DeclaredFrames() const { return declared_; }
  // The warning when fewer frames than declared could be read, or reading
  // failed; empty when the input was whole.
  std::string Damage(sf_count_t read) const;

 private:
  void Open();
  void NoteError(sf_count_t got, sf_count_t wanted);

  std::string path_;
  int fd_ = -1;  // owned unless it is standard input
  std::unique_ptr<PipeSource> pipe_;
  SndFile file_;
  SF_INFO info_{};
  bool floats_ = false;
  sf_count_t declared_ = -1;
  std::string decoderError_;  // the first error a read reported
};
