#pragma once
// The effect instances of a file's channels 2 and up, each made on a thread
// (and processor) of its own while the calling thread makes and checks the
// first channel's (an instance whose thread has not begun it when the
// calling thread asks for them, on a busy machine, is made by the calling
// thread instead of waited for):
// making one is mostly the module's own construction design and its
// dialog, which no other instance waits for. Their side files are never
// read (only the first channel's coefficient file and response dump are),
// so their working folders are sealed. Once told which settings to
// load, each thread loads them into its instance, while the calling thread
// loads the first. With a trace, which is read in order, or with no
// processor to spare for them, they are made and loaded one after another
// on the calling thread instead, after the first.
//
// The threads block the interrupt signals, and the calling thread holds them
// back while the object exists (a signal meanwhile is handled when it
// goes), so that the handler never reads a private folder's name that a
// thread is registering.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "host/effect/HostedEffect.h"
#include "host/cli/Interrupt.h"
#include "host/batch/ChannelRunner.h"
#include "host/batch/PlacedThread.h"
#include "host/presets/Preset.h"

class OtherChannels {
 public:
  // Starts making `count` instances (on the calling thread, later, for
  // RunOn::CallingThread).
  OtherChannels(const ModuleLibrary& module, const HostOptions& host, size_t count,
                RunOn runOn = RunOn::OwnThreads);
  // Tells the threads still waiting to load nothing, and joins them.
  ~OtherChannels();
  OtherChannels(const OtherChannels&) = delete;
  OtherChannels& operator=(const OtherChannels&) = delete;

  // The settings every instance loads once it is made (null: none); only
  // the first call counts. Without one, Take loads nothing.
  void Load(const Preset* preset);
  // Hands the instances over in channel order (once), made and loaded;
  // throws what making or loading one threw.
  std::vector<std::unique_ptr<HostedEffect>> Take();

 private:
  void Make(size_t index);
  // Makes the instances no thread has begun, one after another.
  void MakeUnclaimed();
  void Join();

  const InterruptsHeld held_;  // first: released after the threads end
  const ModuleLibrary& module_;
  HostOptions host_;
  bool here_;  // made in Take, on the calling thread
  std::vector<std::unique_ptr<HostedEffect>> effects_;
  std::vector<std::exception_ptr> failures_;
  std::mutex lock_;
  std::condition_variable decided_;
  bool decidedSet_ = false;
  std::atomic<size_t> next_{0};   // the next instance no thread has begun
  std::optional<Preset> preset_;  // a copy: the caller's may go before the threads end
  std::vector<std::unique_ptr<PlacedThread>> threads_;
};
