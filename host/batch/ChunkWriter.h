#pragma once
// Writes the output's chunks on a thread of its own, in the order they are
// handed over, so that writing one chunk overlaps reading the next and
// filtering the one after. The thread blocks the interrupt signals (they go
// to the thread reading the input).
#include <sndfile.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "host/batch/ChannelRunner.h"
#include "host/batch/FrameWriter.h"

class ChunkWriter {
 public:
  // `writeBack` (or -1) is the descriptor of the file behind `out` when that
  // file is kept: the disk write of each chunk is started once it is
  // written, while the rest is still being filtered. A file that replaces
  // another by a rename is otherwise flushed whole by the rename itself
  // (some file systems do that, so that a crash cannot leave the new name
  // without its data), after the last sample, on the way to the exit.
  // On the calling thread (RunOn::CallingThread), Write writes the chunk
  // before it returns.
  ChunkWriter(SNDFILE* out, int writeBack, RunOn runOn = RunOn::OwnThreads);
  // Finish().
  ~ChunkWriter();
  ChunkWriter(const ChunkWriter&) = delete;
  ChunkWriter& operator=(const ChunkWriter&) = delete;

  // Queues `frames` frames of `chunk` (untouched until Written counts past
  // it); returns the chunk's number, counted from 0.
  long long Write(const Interleaved& chunk, sf_count_t frames);
  // Waits until chunk `number` and every one before it are written (or a
  // write failed).
  void WaitFor(long long number);
  // Writes what is queued and ends the thread (once).
  void Finish();
  // libsndfile's reason when a write fell short; empty when all went out.
  std::string Failure();

 private:
  struct Job {
    const Interleaved* chunk;
    sf_count_t frames;
  };
  void Work();
  // Writes one chunk; libsndfile's reason when it fell short. Once one has,
  // the rest is dropped unwritten: the output is discarded anyway.
  std::string WriteChunk(const Job& job);

  SNDFILE* out_;
  FrameWriter frames_;
  int writeBack_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  long long queued_ = 0;   // chunks handed over
  long long written_ = 0;  // chunks written (or given up after a failure)
  bool finishing_ = false;
  bool here_;  // written on the calling thread
  std::string failure_;
  std::thread thread_;
};
