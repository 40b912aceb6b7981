#pragma once
// The one thread on which the plugin creates, designs and destroys its
// module instances. The module's windows belong to the thread that created
// them and its designs run on the caller's thread, while a host may run the
// plugin's worker and its instantiation functions on threads of its own
// choosing; funnelling every such call through this thread keeps each
// instance on its own thread whatever the host does.
#include <semaphore.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class DesignThread {
 public:
  // `onSignal` runs on the thread after each Signal().
  explicit DesignThread(std::function<void()> onSignal);
  // Finishes the task in progress, then ends the thread.
  ~DesignThread();
  DesignThread(const DesignThread&) = delete;
  DesignThread& operator=(const DesignThread&) = delete;

  // Runs `task` on the thread and returns when it is done. Not for the audio
  // thread: it waits. Exceptions of the task are swallowed.
  void Call(const std::function<void()>& task);
  // Wakes the thread to run `onSignal`; never blocks, takes no lock and
  // allocates nothing (a semaphore post), so the audio thread may call it.
  void Signal();

 private:
  void Loop();

  std::function<void()> onSignal_;
  sem_t wake_;
  std::atomic<bool> signalled_{false};
  std::mutex callLock_;  // one Call at a time
  std::mutex taskLock_;
  std::condition_variable taskDone_;
  const std::function<void()>* task_ = nullptr;
  bool quit_ = false;
  std::thread thread_;
};
