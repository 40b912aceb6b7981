#pragma once
// Runs every channel of a sound file through its own effect instance, each
// on a thread of its own. The file's reading and writing stays on the
// calling thread and overlaps the filtering; a chunk of interleaved frames
// is handed to all channels at once, and each channel takes its samples
// out, runs them through its effect in host blocks and converts them to the
// output's samples in a buffer of its own. Once every channel has, each
// interleaves a range of frames of all channels into the output: ranges of
// whole cache lines, so that no two threads ever write one line (threads
// writing their samples side by side into the same lines would pass them
// from core to core all the time). With one or two channels the calling
// thread takes the samples out and puts them back instead, so that the
// channel threads only filter.
//
// Each channel thread starts its effect, runs it and stops it inside the
// effect's private folder (Stop writes the response dump there), and blocks
// the interrupt signals so that they reach the thread doing the file I/O.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/batch/PlacedThread.h"
#include "host/batch/SampleConversion.h"

class HostedEffect;

// Storage that starts on a cache line, so that frame ranges of whole lines
// can be told apart.
template <typename T>
struct LineAligned {
  using value_type = T;
  static constexpr std::align_val_t kLine{64};
  LineAligned() = default;
  template <typename U>
  LineAligned(const LineAligned<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kLine)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kLine); }
  template <typename U>
  bool operator==(const LineAligned<U>&) const {
    return true;
  }
};

// One chunk of interleaved frames in the sample type the file wants.
struct Interleaved {
  enum class Kind { Float, Double, Integer } kind = Kind::Double;
  std::vector<float, LineAligned<float>> floats;
  std::vector<double, LineAligned<double>> doubles;
  std::vector<int32_t, LineAligned<int32_t>> integers;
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

// Whether a thread's waits poll before they sleep, and how many polls in a
// row ran out.
struct PollState {
  bool on = false;
  int misses = 0;
};

// Where a run's channels (and its writing) go: threads of their own, or
// the calling thread, for a file so short that starting threads and handing
// its one chunk over to them and back would take longer than the filtering
// they share, or a run with no processor to spare for them.
enum class RunOn { OwnThreads, CallingThread };

class ChannelRunner {
 public:
  // `effects` (one per channel, outliving the runner) are started on their
  // threads (or here, each in its folder); `block` is the host block length;
  // `processors` how many the run may take (its waits poll only when each
  // thread has one to spare). On the calling thread, Start runs the chunk
  // before it returns.
  ChannelRunner(std::vector<HostedEffect*> effects, int32_t block, const OutputConversion& output,
                unsigned processors, RunOn runOn = RunOn::OwnThreads);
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
  bool NextChunk(uint64_t& seen, PollState& poll);
  // On a channel's thread: its part of the chunk is done.
  void FinishChunk();
  // On a channel's thread, with more than two channels: waits until every
  // channel has converted its samples, then interleaves its range of frames.
  void Interleave(size_t channel);
  void InterleaveRange(size_t channel);
  // On the calling thread: the effects started, the chunk run, the effects
  // stopped, each in its folder.
  void StartHere();
  void RunHere();
  void StopHere();
  // Puts `n` filtered samples of channel `c` into `out` at frame `at`, as
  // sample `index` of frames of `channels` samples.
  void PutBlock(size_t c, const double* samples, size_t n, Interleaved& out, size_t channels, size_t index,
                size_t at);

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
  bool stopping_ = false;      // written before `started_` counts up, read after
  bool pending_ = false;       // a chunk was started and not yet waited for
  bool spin_ = false;          // the waits poll before they sleep (a usable processor for each thread)
  bool here_ = false;          // the channels run on the calling thread
  std::vector<bool> running_;  // on the calling thread: the effects started
  PollState waitPoll_;         // Wait's, on the calling thread
  std::string failure_;
  // The hand-over: Start counts `started_` up once per chunk (and once more
  // to stop); each channel counts `finished_` up when its part is done.
  std::atomic<uint64_t> started_{0};
  std::atomic<size_t> finished_{0};
  std::atomic<size_t> converted_{0};  // channels whose samples of the chunk are converted
  std::vector<std::unique_ptr<PlacedThread>> threads_;
};
