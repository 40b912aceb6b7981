/*
 * Opens a path or standard input as a libsndfile handle, directly when the descriptor can seek and
 * through a PipeSource when it cannot. Reads deliver floats or doubles and note the first decoder
 * error, which Damage later combines with the declared and delivered frame counts into one
 * warning.
 */
#include "host/batch/SoundInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/cli/Diagnostics.h"
#include "host/batch/InputDamage.h"
#include "host/cli/Interrupt.h"

namespace {

CommandFailure ReadFailure(const std::string& path, const std::string& why) {
  return CommandFailure(ExitStatus::kFailure,
                        "cannot read " + (path == "-" ? std::string("standard input") : path) + ": " + why);
}

// Opening a FIFO waits for its writer; a signal ends the wait.
int OpenForReading(const std::string& path) {
  if (path == "-") return STDIN_FILENO;
  int fd = -1;
  while ((fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR)
    ThrowIfInterrupted("nothing was written");
  if (fd < 0) throw ReadFailure(path, std::strerror(errno));
  return fd;
}

}  // namespace

SoundInput::SoundInput(const std::string& path) : path_(path) {
  fd_ = OpenForReading(path);
  try {
    Open();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the handle and descriptor are released
    // here.
    file_.reset();
    if (fd_ > STDIN_FILENO) ::close(fd_);
    throw;
  }
}

void SoundInput::Open() {
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) throw ReadFailure(path_, "it is a directory");
  // Offset 0 from the current position moves nothing; a pipe, FIFO or socket refuses it and so
  // takes the streamed branch.
  if (::lseek(fd_, 0, SEEK_CUR) >= 0) {
    file_.reset(OpenOnCopy(fd_, SFM_READ, info_));
  } else {
    pipe_ = std::make_unique<PipeSource>(fd_);
    file_.reset(sf_open_virtual(&PipeSource::Callbacks(), SFM_READ, &info_, pipe_.get()));
    if (file_) pipe_->Opened();
  }
  if (!file_) {
    ThrowIfInterrupted("nothing was written");
    // The pipe's own failure is preferred; with a null handle, sf_strerror gives the reason the
    // last open failed.
    throw ReadFailure(
        path_, pipe_ != nullptr && !pipe_->Failure().empty() ? pipe_->Failure() : sf_strerror(nullptr));
  }
  if (info_.channels < 1 || info_.samplerate < 1) throw ReadFailure(path_, "no channels or no sampling rate");
  floats_ = (info_.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT;
  declared_ = ::DeclaredFrames(file_.get(), info_, Streamed());
}

SoundInput::~SoundInput() {
  // The handle goes first, while the descriptor and the PipeSource it may read through still
  // exist. Descriptor 0 stays open.
  file_.reset();
  if (fd_ > STDIN_FILENO) ::close(fd_);
}

sf_count_t SoundInput::Read(float* to, sf_count_t frames) {
  const sf_count_t got = sf_readf_float(file_.get(), to, frames);
  NoteError(got, frames);
  return got;
}

sf_count_t SoundInput::Read(double* to, sf_count_t frames) {
  const sf_count_t got = sf_readf_double(file_.get(), to, frames);
  NoteError(got, frames);
  return got;
}

// libsndfile clears a file's error at the next call, so it is noted at once.
void SoundInput::NoteError(sf_count_t got, sf_count_t wanted) {
  // A full read is not checked, and a later error does not replace the first.
  if (got < wanted && decoderError_.empty() && sf_error(file_.get()) != SF_ERR_NO_ERROR)
    decoderError_ = sf_strerror(file_.get());
}

std::string SoundInput::Damage(sf_count_t read) const {
  std::string warning =
      DamageWarning(decoderError_, path_ == "-" ? "standard input" : path_, declared_, read);
  // A pipe failure is reported only when DamageWarning had nothing to say.
  if (warning.empty() && pipe_ != nullptr && !pipe_->Failure().empty())
    warning = (path_ == "-" ? "standard input" : path_) + " could not be read to its end (" +
              pipe_->Failure() + "); the output holds what could be read";
  return warning;
}
