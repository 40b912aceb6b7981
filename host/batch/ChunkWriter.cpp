/*
 * Passes chunks by pointer from the caller to one writer thread through a locked queue. Write adds
 * a job, Work takes jobs off in order and counts them in written_, and WaitFor sleeps until that
 * count passes a chunk's number. With here_ set there is no thread, and Write does the output
 * itself.
 */
#include "host/batch/ChunkWriter.h"

#include <fcntl.h>

#include "host/cli/Interrupt.h"

ChunkWriter::ChunkWriter(SNDFILE* out, int writeBack, RunOn runOn)
    : out_(out), frames_(out), writeBack_(writeBack), here_(runOn == RunOn::CallingThread) {
  if (!here_) thread_ = std::thread([this] { Work(); });
}

ChunkWriter::~ChunkWriter() { Finish(); }

long long ChunkWriter::Write(const Interleaved& chunk, sf_count_t frames) {
  if (here_) {
    if (failure_.empty()) failure_ = WriteChunk({&chunk, frames});
    ++written_;
    return queued_++;
  }
  const std::lock_guard<std::mutex> guard(lock_);
  queue_.push_back({&chunk, frames});
  changed_.notify_all();
  return queued_++;
}

void ChunkWriter::WaitFor(long long number) {
  std::unique_lock<std::mutex> guard(lock_);
  // Numbers start at 0, so chunk 2 is done once written_ reaches 3.
  changed_.wait(guard, [&] { return written_ > number; });
}

void ChunkWriter::Finish() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    // The destructor comes here again after an explicit Finish; joining twice would throw.
    if (finishing_) return;
    finishing_ = true;
    changed_.notify_all();
  }
  if (!here_) thread_.join();
}

std::string ChunkWriter::Failure() {
  const std::lock_guard<std::mutex> guard(lock_);
  return failure_;
}

void ChunkWriter::Work() {
  BlockInterruptsOnThisThread();
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    changed_.wait(guard, [&] { return !queue_.empty() || finishing_; });
    if (queue_.empty()) return;  // finishing, and all is written
    const Job job = queue_.front();
    queue_.pop_front();
    if (failure_.empty()) {
      // Unlocked during the slow write, so that Write can queue more chunks meanwhile.
      guard.unlock();
      const std::string failure = WriteChunk(job);
      guard.lock();
      failure_ = failure;
    }
    // Counted after a failure too, or WaitFor would never return.
    ++written_;
    changed_.notify_all();
  }
}

std::string ChunkWriter::WriteChunk(const Job& job) {
  if (frames_.Write(*job.chunk, job.frames) != job.frames) return sf_strerror(out_);
  // Starts the disk write of every dirty page without waiting for it (a
  // hint: its failure changes nothing).
  if (writeBack_ >= 0) ::sync_file_range(writeBack_, 0, 0, SYNC_FILE_RANGE_WRITE);
  return {};
}
