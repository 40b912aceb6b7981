#include "host/batch/ChannelRunner.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "host/cli/Diagnostics.h"
#include "host/effect/HostedEffect.h"
#include "host/cli/Interrupt.h"
#include "host/batch/Processors.h"

namespace {

// The noise of channel c is the same in every run.
constexpr uint64_t kDitherSeed = 0x7A11CE5EEDull;

std::mutex failureLock;

// Up to this many channels, the thread that reads the file also takes the
// channels' samples out of the next chunk (Prepare) while the channels
// filter the last: its reading and taking then still take less time than
// a channel's filtering. With more channels it would hold them up.
constexpr size_t kTakenAhead = 2;

// How long a wait polls before it sleeps. A chunk takes a fraction of a
// millisecond, and the thread that hands it over or takes it back is
// usually that close: polling sees the change at once, where a thread put
// to sleep takes tens of microseconds to wake, twice per chunk.
constexpr auto kPoll = std::chrono::microseconds(500);

// Polls that run out this many times in a row end a thread's polling for
// the run: the processors are busy with other work (a loaded machine), and
// a thread that polls then only takes time from the one it waits for.
constexpr int kMisses = 3;

// Returns once ready(value) holds, polling first while `poll` says so.
template <typename T, typename Ready>
void Await(const std::atomic<T>& value, Ready ready, PollState& poll) {
  if (poll.on) {
    const auto until = std::chrono::steady_clock::now() + kPoll;
    do {
      for (int i = 0; i < 64; ++i) {
        if (ready(value.load(std::memory_order_acquire))) {
          poll.misses = 0;
          return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
      }
    } while (std::chrono::steady_clock::now() < until);
    poll.on = ++poll.misses < kMisses;
  }
  for (T seen = value.load(std::memory_order_acquire); !ready(seen);
       seen = value.load(std::memory_order_acquire))
    value.wait(seen, std::memory_order_acquire);
}

}  // namespace

void Interleaved::Resize(size_t samples) {
  switch (kind) {
    case Kind::Float:
      floats.resize(samples);
      break;
    case Kind::Double:
      doubles.resize(samples);
      break;
    case Kind::Integer:
      integers.resize(samples);
      break;
  }
}

struct ChannelRunner::Channel {
  std::vector<double> in, out;  // the channel's samples of one host block
  // With more than two channels: the chunk's output samples of this
  // channel, one after another, until they are interleaved.
  Interleaved converted;
  // The channel's samples of a whole chunk, taken out ahead by Prepare:
  // one being filtered, one being filled (set when first used).
  std::unique_ptr<double[]> ahead[2];
  size_t aheadFrames[2] = {0, 0};
  // The channel's filtered samples of a whole chunk (in whole host blocks),
  // left for PutBack to put into the interleaved output, paired with
  // `ahead`.
  std::unique_ptr<double[]> filtered[2];
  size_t filteredFrames[2] = {0, 0};
  TpdfDither dither;
  PollState poll;  // the channel thread's waits
  explicit Channel(int32_t block, uint64_t seed, bool polls)
      : in(static_cast<size_t>(block)), out(static_cast<size_t>(block)), dither(seed), poll{polls, 0} {}
};

ChannelRunner::ChannelRunner(std::vector<HostedEffect*> effects, int32_t block,
                             const OutputConversion& output, unsigned processors, RunOn runOn)
    : effects_(std::move(effects)),
      block_(block),
      output_(output),
      counts_(effects_.size()),
      takeAhead_(effects_.size() <= kTakenAhead),
      spin_(runOn == RunOn::OwnThreads && MayPoll(processors, effects_.size())),
      here_(runOn == RunOn::CallingThread) {
  channels_.reserve(effects_.size());
  waitPoll_.on = spin_;
  for (size_t c = 0; c < effects_.size(); ++c) channels_.emplace_back(block, kDitherSeed + c, spin_);
  if (here_) {
    StartHere();
    return;
  }
  threads_.reserve(effects_.size());
  // Each on a processor of its own from the start: they run side by side
  // from the first chunk.
  try {
    for (size_t c = 0; c < effects_.size(); ++c)
      threads_.push_back(std::make_unique<PlacedThread>([this, c] { Work(c); }, static_cast<unsigned>(c)));
  } catch (...) {
    // The threads already running wait for a chunk: stop them first.
    Finish();
    throw;
  }
}

ChannelRunner::~ChannelRunner() { Finish(); }

void ChannelRunner::Finish() {
  if (stopping_) return;
  Wait();  // a chunk still running is finished first
  stopping_ = true;
  if (here_) {
    StopHere();
    return;
  }
  started_.fetch_add(1, std::memory_order_release);
  started_.notify_all();
  for (auto& thread : threads_) thread->Join();
}

void ChannelRunner::Prepare(const Interleaved& in, size_t frames) {
  if (!takeAhead_) return;
  const int channels = static_cast<int>(effects_.size());
  for (size_t c = 0; c < effects_.size(); ++c) {
    Channel& channel = channels_[c];
    ChannelCounts& counts = counts_[c];
    // Only the buffer being filled is ever made anew: the other may be
    // being filtered.
    auto& ahead = channel.ahead[nextAhead_];
    size_t& capacity = channel.aheadFrames[nextAhead_];
    if (frames > capacity) {
      ahead = std::make_unique_for_overwrite<double[]>(frames);
      capacity = frames;
    }
    // The effect fills whole blocks, the last one too.
    const size_t whole = (frames + static_cast<size_t>(block_) - 1) / static_cast<size_t>(block_) *
                         static_cast<size_t>(block_);
    if (whole > channel.filteredFrames[nextAhead_]) {
      channel.filtered[nextAhead_] = std::make_unique_for_overwrite<double[]>(whole);
      channel.filteredFrames[nextAhead_] = whole;
    }
    // Block by block, as the channel would, so that the meter sums the same.
    for (size_t at = 0; at < frames; at += static_cast<size_t>(block_)) {
      const size_t n = std::min(frames - at, static_cast<size_t>(block_));
      const size_t offset = at * static_cast<size_t>(channels);
      const int index = static_cast<int>(c);
      if (in.kind == Interleaved::Kind::Float)
        counts.replaced +=
            TakeChannel(in.floats.data() + offset, channels, index, n, ahead.get() + at, counts.in);
      else
        counts.replaced +=
            TakeChannel(in.doubles.data() + offset, channels, index, n, ahead.get() + at, counts.in);
    }
  }
  prepared_ = true;
}

void ChannelRunner::Start(const Interleaved& in, Interleaved& out, size_t frames) {
  // With the samples taken out here, the channels never touch their input
  // meters, which Prepare counts into while they run.
  if (takeAhead_ && !prepared_) Prepare(in, frames);
  if (!takeAhead_)
    for (Channel& channel : channels_) {
      channel.converted.kind = out.kind;
      channel.converted.Resize(frames);  // allocates for the first chunk only
    }
  converted_.store(0, std::memory_order_relaxed);
  in_ = &in;
  out_ = &out;
  frames_ = frames;
  ahead_ = takeAhead_ ? nextAhead_ : -1;
  if (takeAhead_) nextAhead_ ^= 1;
  prepared_ = false;
  finished_.store(0, std::memory_order_relaxed);  // every channel is done with the last chunk
  pending_ = true;
  if (here_) {
    RunHere();
    return;
  }
  started_.fetch_add(1, std::memory_order_release);
  started_.notify_all();
}

void ChannelRunner::Wait() {
  if (!pending_) return;
  const size_t all = effects_.size();
  const auto allFinished = [all](size_t n) { return n == all; };
  Await(finished_, allFinished, waitPoll_);
  pending_ = false;
  finishedAhead_ = ahead_;
  finishedFrames_ = frames_;
}

void ChannelRunner::PutBack(Interleaved& out) {
  if (finishedAhead_ < 0) return;  // the channels put theirs back themselves
  for (size_t c = 0; c < effects_.size(); ++c) {
    const double* const filtered = channels_[c].filtered[finishedAhead_].get();
    // Block by block, as a channel would, so that the meters sum the same.
    for (size_t at = 0; at < finishedFrames_; at += static_cast<size_t>(block_))
      PutBlock(c, filtered + at, std::min(finishedFrames_ - at, static_cast<size_t>(block_)), out,
               effects_.size(), c, at);
  }
  finishedAhead_ = -1;
}

void ChannelRunner::PutBlock(size_t c, const double* samples, size_t n, Interleaved& out, size_t channels,
                             size_t index, size_t at) {
  Channel& channel = channels_[c];
  ChannelCounts& counts = counts_[c];
  const int stride = static_cast<int>(channels);
  const int lane = static_cast<int>(index);
  const size_t offset = at * channels;
  switch (out.kind) {
    case Interleaved::Kind::Float:
      PutChannel(samples, n, stride, lane, out.floats.data() + offset, counts.out);
      break;
    case Interleaved::Kind::Double:
      PutChannel(samples, n, stride, lane, out.doubles.data() + offset, counts.out);
      break;
    case Interleaved::Kind::Integer:
      counts.clipped += PutChannel(samples, n, stride, lane, out.integers.data() + offset,
                                   {output_.bits, output_.dither ? &channel.dither : nullptr}, counts.out);
      break;
  }
}

bool ChannelRunner::NextChunk(uint64_t& seen, PollState& poll) {
  const auto handedOut = [seen](uint64_t n) { return n != seen; };
  Await(started_, handedOut, poll);
  seen = started_.load(std::memory_order_acquire);
  return !stopping_;
}

void ChannelRunner::FinishChunk() {
  if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == effects_.size()) finished_.notify_all();
}

void ChannelRunner::Work(size_t channel) {
  BlockInterruptsOnThisThread();
  HostedEffect& effect = *effects_[channel];
  PollState& poll = channels_[channel].poll;
  uint64_t seen = 0;  // the chunks handed out so far
  try {
    // The thread stays in the effect's folder for the whole run. Only
    // entering it can fail; nothing after Start throws.
    const ThreadWorkingFolder here(effect.Folder());
    effect.Start();
    while (NextChunk(seen, poll)) {
      RunChannel(channel);
      if (!takeAhead_) Interleave(channel);
      FinishChunk();
    }
    effect.Stop();
  } catch (const std::exception& e) {
    {
      const std::lock_guard<std::mutex> guard(failureLock);
      if (failure_.empty()) failure_ = e.what();
    }
    // Keeps taking chunks, doing nothing, until the runner stops.
    while (NextChunk(seen, poll)) {
      if (!takeAhead_) Interleave(channel);
      FinishChunk();
    }
  }
}

void ChannelRunner::RunChannel(size_t c) {
  Channel& channel = channels_[c];
  ChannelCounts& counts = counts_[c];
  const int channels = static_cast<int>(effects_.size());
  const int index = static_cast<int>(c);
  HostedEffect& effect = *effects_[c];
  // Taken out by Prepare, and put back by PutBack, or else both done here.
  double* const ahead = ahead_ >= 0 ? channel.ahead[ahead_].get() : nullptr;
  double* const filtered = ahead_ >= 0 ? channel.filtered[ahead_].get() : nullptr;
  // Block by block, so that a block's samples stay in the cache from taking
  // them out to putting them back.
  for (size_t at = 0; at < frames_; at += static_cast<size_t>(block_)) {
    const size_t n = std::min(frames_ - at, static_cast<size_t>(block_));
    const size_t offset = at * static_cast<size_t>(channels);
    double* in = ahead != nullptr ? ahead + at : channel.in.data();
    if (ahead != nullptr) {
      // Taken already.
    } else if (in_->kind == Interleaved::Kind::Float) {
      counts.replaced += TakeChannel(in_->floats.data() + offset, channels, index, n, in, counts.in);
    } else {
      counts.replaced += TakeChannel(in_->doubles.data() + offset, channels, index, n, in, counts.in);
    }

    // The host block as the effect asked for it: a full block's output pin,
    // the input pin as long as what is left. Pin 0 (the impulse-response
    // approximation) is not wanted, so it carries no data.
    double* const out = filtered != nullptr ? filtered + at : channel.out.data();
    const auto count = static_cast<int32_t>(n);
    PinDescriptor inPin{in, 2, 1, count, count};
    PinDescriptor irPin{nullptr, 2, 0, block_, block_};
    PinDescriptor outPin{out, 2, 0, block_, block_};
    counts.protocolOk = effect.Process(&inPin, &irPin, &outPin) && counts.protocolOk;

    if (filtered == nullptr) PutBlock(c, out, n, channel.converted, 1, 0, at);
  }
}

namespace {

// Frames [from, to) of every channel's converted samples into the
// interleaved chunk, a few frames at a time, channel by channel: the
// frames' lines stay in the cache while every channel fills its part.
template <typename T, typename Buffers, typename Samples>
void InterleaveFrames(const Buffers& channels, Samples of, T* out, size_t from, size_t to) {
  constexpr size_t kTile = 64;
  const size_t count = channels.size();
  for (size_t tile = from; tile < to; tile += kTile) {
    const size_t end = std::min(to, tile + kTile);
    for (size_t c = 0; c < count; ++c) {
      const T* const samples = of(channels[c].converted);
      for (size_t f = tile; f < end; ++f) out[f * count + c] = samples[f];
    }
  }
}

}  // namespace

void ChannelRunner::Interleave(size_t c) {
  const size_t all = effects_.size();
  if (converted_.fetch_add(1, std::memory_order_acq_rel) + 1 == all) converted_.notify_all();
  Await(
      converted_, [all](size_t n) { return n == all; }, channels_[c].poll);
  InterleaveRange(c);
}

void ChannelRunner::InterleaveRange(size_t c) {
  const size_t all = effects_.size();
  // Ranges of whole 64-frame units: 64 frames of any sample type fill whole
  // cache lines of the (line-aligned) chunk.
  constexpr size_t kUnit = 64;
  const size_t units = (frames_ + kUnit - 1) / kUnit;
  const size_t from = std::min(frames_, units * c / all * kUnit);
  const size_t to = std::min(frames_, units * (c + 1) / all * kUnit);
  switch (out_->kind) {
    case Interleaved::Kind::Float:
      InterleaveFrames<float>(
          channels_, [](const Interleaved& i) { return i.floats.data(); }, out_->floats.data(), from, to);
      break;
    case Interleaved::Kind::Double:
      InterleaveFrames<double>(
          channels_, [](const Interleaved& i) { return i.doubles.data(); }, out_->doubles.data(), from, to);
      break;
    case Interleaved::Kind::Integer:
      InterleaveFrames<int32_t>(
          channels_, [](const Interleaved& i) { return i.integers.data(); }, out_->integers.data(), from, to);
      break;
  }
}

// As Work does on a channel's thread: an effect that cannot be started (its
// folder cannot be entered) is left out, and the run fails.
void ChannelRunner::StartHere() {
  running_.assign(effects_.size(), false);
  for (size_t c = 0; c < effects_.size(); ++c) {
    try {
      HostedEffect& effect = *effects_[c];
      const ThreadWorkingFolder here(effect.Folder());
      effect.Start();
      running_[c] = true;
    } catch (const std::exception& e) {
      if (failure_.empty()) failure_ = e.what();
    }
  }
}

void ChannelRunner::RunHere() {
  for (size_t c = 0; c < effects_.size(); ++c)
    if (running_[c]) RunChannel(c);
  if (!takeAhead_)
    for (size_t c = 0; c < effects_.size(); ++c) InterleaveRange(c);
  finished_.store(effects_.size(), std::memory_order_release);
}

void ChannelRunner::StopHere() {
  for (size_t c = 0; c < effects_.size(); ++c) {
    if (!running_[c]) continue;
    try {
      HostedEffect& effect = *effects_[c];
      const ThreadWorkingFolder here(effect.Folder());
      effect.Stop();
    } catch (const std::exception& e) {
      if (failure_.empty()) failure_ = e.what();
    }
  }
}
