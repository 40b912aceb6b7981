#pragma once
// The effect instances of a file's channels 2 and up, each made on a thread
// (and processor) of its own while the calling thread makes and checks the
// first channel's:
// making one is mostly the module's own construction design and its
// dialog, which no other instance waits for. Once told which settings to
// load, each thread loads them into its instance, while the calling thread
// loads the first. With a trace, which is read in order, they are made and
// loaded one after another on the calling thread instead, after the first.
//
// The threads block the interrupt signals, and the calling thread holds them
// back while the object exists (a signal meanwhile is handled when it
// goes), so that the handler never reads a private folder's name that a
// thread is registering.
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "host/effect/HostedEffect.h"
#include "host/cli/Interrupt.h"
#include "host/batch/PlacedThread.h"
#include "host/presets/Preset.h"

class OtherChannels {
 public:
  // Starts making `count` instances.
  OtherChannels(const ModuleLibrary& module, const HostOptions& host, size_t count);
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
  void Join();

  const InterruptsHeld held_;  // first: released after the threads end
  const ModuleLibrary& module_;
  HostOptions host_;
  std::vector<std::unique_ptr<HostedEffect>> effects_;
  std::vector<std::exception_ptr> failures_;
  std::mutex lock_;
  std::condition_variable decided_;
  bool decidedSet_ = false;
  std::optional<Preset> preset_;  // a copy: the caller's may go before the threads end
  std::vector<std::unique_ptr<PlacedThread>> threads_;
};
