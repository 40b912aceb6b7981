#include "host/batch/OtherChannels.h"

#include "host/cli/Interrupt.h"
#include "host/cli/SpecOptions.h"

OtherChannels::OtherChannels(const ModuleLibrary& module, const HostOptions& host, size_t count, RunOn runOn)
    : module_(module),
      host_(host),
      here_(host.trace || runOn == RunOn::CallingThread),
      effects_(count),
      failures_(count) {
  if (here_) return;  // made in Take
  threads_.reserve(count);
  try {
    for (size_t i = 0; i < count; ++i)
      threads_.push_back(std::make_unique<PlacedThread>(
          [this] {
            BlockInterruptsOnThisThread();
            MakeUnclaimed();
          },
          static_cast<unsigned>(i)));
  } catch (...) {
    // The threads already running wait for a decision: give it, and let
    // them end before the object goes, beginning no more instances.
    next_.store(effects_.size());
    Load(nullptr);
    Join();
    throw;
  }
}

OtherChannels::~OtherChannels() {
  next_.store(effects_.size());  // a thread that has not begun makes none
  Load(nullptr);
  Join();
}

void OtherChannels::MakeUnclaimed() {
  for (size_t i; (i = next_.fetch_add(1)) < effects_.size();) Make(i);
}

void OtherChannels::Make(size_t i) {
  try {
    effects_[i] = std::make_unique<HostedEffect>(module_, host_, FolderCreation::Sealed);
    {
      std::unique_lock<std::mutex> guard(lock_);
      decided_.wait(guard, [&] { return decidedSet_; });
    }
    // Written once, before the decision was announced.
    if (preset_) LoadPreset(*effects_[i], *preset_);
  } catch (...) {
    failures_[i] = std::current_exception();
  }
}

void OtherChannels::Load(const Preset* preset) {
  const std::lock_guard<std::mutex> guard(lock_);
  if (decidedSet_) return;
  decidedSet_ = true;
  if (preset != nullptr) preset_ = *preset;
  decided_.notify_all();
}

void OtherChannels::Join() {
  for (auto& thread : threads_) thread->Join();
}

std::vector<std::unique_ptr<HostedEffect>> OtherChannels::Take() {
  Load(nullptr);  // no settings unless told before
  // The instances no thread has begun yet (all of them on the calling
  // thread, or a loaded machine that has not run the threads) are made here.
  MakeUnclaimed();
  Join();
  for (const auto& failure : failures_)
    if (failure) std::rethrow_exception(failure);
  return std::move(effects_);
}
