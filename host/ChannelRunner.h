#pragma once
// Runs every channel of a sound file through its own effect instance, each
// on a thread of its own. The file's reading and writing stays on the
// calling thread and overlaps the filtering; a chunk of interleaved frames
// is handed to all channels at once, and each channel takes its samples
// out, runs them through its effect in host blocks and puts them back into
// the interleaved output. With one or two channels the calling thread takes
// the samples out and puts them back instead, so that the channel threads
// only filter.
//
// Each channel thread starts its effect, runs it and stops it inside the
// effect's private folder (Stop writes the response dump there), and blocks
// the interrupt signals so that they reach the thread doing the file I/O.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/PlacedThread.h"
#include "host/SampleConversion.h"

class HostedEffect;

// One chunk of interleaved frames in the sample type the file wants.
struct Interleaved {
  enum class Kind { Float, Double, Integer } kind = Kind::Double;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<int32_t> integers;
  void Resize(size_t samples);
};

// What one channel counted over the whole run.
struct ChannelCounts {
  LevelMeter in, out;
  long long replaced = 0;  // non-finite input samples replaced by 0
  long long clipped = 0;   // integer output samples clipped at full scale
  bool protocolOk = true;  // no Process call was refused
};

struct OutputConversion {
  Interleaved::Kind kind = Interleaved::Kind::Double;
  int bits = 0;         // for integers
  bool dither = false;  // TPDF dither before rounding
};

class ChannelRunner {
 public:
  // `effects` (one per channel, outliving the runner) are started on their
  // threads; `block` is the host block length.
  ChannelRunner(std::vector<HostedEffect*> effects, int32_t block, const OutputConversion& output);
  // Finish().
  ~ChannelRunner();
  ChannelRunner(const ChannelRunner&) = delete;
  ChannelRunner& operator=(const ChannelRunner&) = delete;

  // Takes the channels' samples out of the chunk that Start hands out next,
  // on the calling thread, while the channels may still be filtering the
  // one before, and counts them into the input meters. For one or two
  // channels; with more, each channel takes its own samples and this does
  // nothing.
  void Prepare(const Interleaved& in, size_t frames);
  // Hands `frames` frames of `in` to every channel (preparing them first
  // where Prepare was not called), which run them into `out` while the
  // caller goes on (reading the next chunk, writing the last); neither may
  // be touched until Wait returns.
  void Start(const Interleaved& in, Interleaved& out, size_t frames);
  // Returns when every channel has finished the chunk Start handed out
  // (at once when none is out).
  void Wait();
  // Puts the channels' filtered samples of the chunk Wait last returned for
  // into `out` (the chunk's output given to Start), on the calling thread,
  // while the channels may be filtering the next one, and counts them into
  // the output meters. Call once per chunk, before the next Wait, for one or
  // two channels; with more, each channel puts back its own and this does
  // nothing.
  void PutBack(Interleaved& out);
  // Stops every effect on its thread and joins the threads (once).
  void Finish();
  // Per channel; complete after Finish.
  const std::vector<ChannelCounts>& Counts() const { return counts_; }
  // Why a channel thread could not run its effect (empty when all could).
  const std::string& Failure() const { return failure_; }

 private:
  struct Channel;
  void Work(size_t channel);
  void RunChannel(size_t channel);
  // On a channel's thread: waits for the chunk after `seen` and counts it
  // seen; false when the runner stops instead.
  bool NextChunk(uint64_t& seen);
  // On a channel's thread: its part of the chunk is done.
  void FinishChunk();
  // Puts `n` filtered samples of channel `c` into `out` at frame `at`.
  void PutBlock(size_t c, const double* samples, size_t at, size_t n, Interleaved& out);

  std::vector<HostedEffect*> effects_;
  int32_t block_;
  OutputConversion output_;
  std::vector<ChannelCounts> counts_;
  std::vector<Channel> channels_;
  const Interleaved* in_ = nullptr;
  Interleaved* out_ = nullptr;
  size_t frames_ = 0;
  bool takeAhead_ = false;  // Prepare takes the channels' samples out
  bool prepared_ = false;   // the chunk Start hands out next is taken out already
  int nextAhead_ = 0;       // the channels' buffer Prepare fills
  int ahead_ = -1;          // the channels' buffer of the chunk handed out (-1: none)
  int finishedAhead_ = -1;  // the channels' buffer PutBack puts back (-1: none)
  size_t finishedFrames_ = 0;
  bool stopping_ = false;  // written before `started_` counts up, read after
  bool pending_ = false;   // a chunk was started and not yet waited for
  bool spin_ = false;      // the waits poll before they sleep (a usable processor for each thread)
  std::string failure_;
  // The hand-over: Start counts `started_` up once per chunk (and once more
  // to stop); each channel counts `finished_` up when its part is done.
  std::atomic<uint64_t> started_{0};
  std::atomic<size_t> finished_{0};
  std::vector<std::unique_ptr<PlacedThread>> threads_;
};
