#include "host/ChannelRunner.h"

#include <algorithm>
#include <mutex>

#include "host/Diagnostics.h"
#include "host/HostedEffect.h"
#include "host/Interrupt.h"

namespace {

// The noise of channel c is the same in every run.
constexpr uint64_t kDitherSeed = 0x7A11CE5EEDull;

std::mutex failureLock;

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
  TpdfDither dither;
  explicit Channel(int32_t block, uint64_t seed)
      : in(static_cast<size_t>(block)), out(static_cast<size_t>(block)), dither(seed) {}
};

ChannelRunner::ChannelRunner(std::vector<HostedEffect*> effects, int32_t block,
                             const OutputConversion& output)
    : effects_(std::move(effects)),
      block_(block),
      output_(output),
      counts_(effects_.size()),
      start_(static_cast<std::ptrdiff_t>(effects_.size() + 1)),
      done_(static_cast<std::ptrdiff_t>(effects_.size() + 1)) {
  channels_.reserve(effects_.size());
  for (size_t c = 0; c < effects_.size(); ++c) channels_.emplace_back(block, kDitherSeed + c);
  threads_.reserve(effects_.size());
  for (size_t c = 0; c < effects_.size(); ++c) threads_.emplace_back([this, c] { Work(c); });
}

ChannelRunner::~ChannelRunner() { Finish(); }

void ChannelRunner::Finish() {
  if (stopping_) return;
  Wait();  // a chunk still running is finished first
  stopping_ = true;
  start_.arrive_and_wait();
  for (auto& thread : threads_) thread.join();
}

void ChannelRunner::Start(const Interleaved& in, Interleaved& out, size_t frames) {
  in_ = &in;
  out_ = &out;
  frames_ = frames;
  start_.arrive_and_wait();
  pending_ = true;
}

void ChannelRunner::Wait() {
  if (!pending_) return;
  done_.arrive_and_wait();
  pending_ = false;
}

void ChannelRunner::Work(size_t channel) {
  BlockInterruptsOnThisThread();
  HostedEffect& effect = *effects_[channel];
  try {
    // The thread stays in the effect's folder for the whole run. Only
    // entering it can fail; nothing after Start throws.
    const ThreadWorkingFolder here(effect.Folder().Path());
    effect.Host().Start();
    for (;;) {
      start_.arrive_and_wait();
      if (stopping_) break;
      RunChannel(channel);
      done_.arrive_and_wait();
    }
    effect.Host().Stop();
  } catch (const std::exception& e) {
    {
      const std::lock_guard<std::mutex> guard(failureLock);
      if (failure_.empty()) failure_ = e.what();
    }
    // Keeps meeting the others, doing nothing, until the runner stops.
    for (;;) {
      start_.arrive_and_wait();
      if (stopping_) break;
      done_.arrive_and_wait();
    }
  }
}

void ChannelRunner::RunChannel(size_t c) {
  Channel& channel = channels_[c];
  ChannelCounts& counts = counts_[c];
  const int channels = static_cast<int>(effects_.size());
  const int index = static_cast<int>(c);
  EffectHost& effect = effects_[c]->Host();
  // Block by block, so that a block's samples stay in the cache from taking
  // them out to putting them back.
  for (size_t at = 0; at < frames_; at += static_cast<size_t>(block_)) {
    const size_t n = std::min(frames_ - at, static_cast<size_t>(block_));
    const size_t offset = at * static_cast<size_t>(channels);
    if (in_->kind == Interleaved::Kind::Float)
      counts.replaced +=
          TakeChannel(in_->floats.data() + offset, channels, index, n, channel.in.data(), counts.in);
    else
      counts.replaced +=
          TakeChannel(in_->doubles.data() + offset, channels, index, n, channel.in.data(), counts.in);

    // The host block as the effect asked for it: a full block's output pin,
    // the input pin as long as what is left. Pin 0 (the impulse-response
    // approximation) is not wanted, so it carries no data.
    const auto count = static_cast<int32_t>(n);
    PinDescriptor inPin{channel.in.data(), 2, 1, count, count};
    PinDescriptor irPin{nullptr, 2, 0, block_, block_};
    PinDescriptor outPin{channel.out.data(), 2, 0, block_, block_};
    counts.protocolOk = effect.Process(&inPin, &irPin, &outPin) && counts.protocolOk;

    switch (out_->kind) {
      case Interleaved::Kind::Float:
        PutChannel(channel.out.data(), n, channels, index, out_->floats.data() + offset, counts.out);
        break;
      case Interleaved::Kind::Double:
        PutChannel(channel.out.data(), n, channels, index, out_->doubles.data() + offset, counts.out);
        break;
      case Interleaved::Kind::Integer:
        counts.clipped += PutChannel(channel.out.data(), n, channels, index, out_->integers.data() + offset,
                                     {output_.bits, output_.dither ? &channel.dither : nullptr}, counts.out);
        break;
    }
  }
}
