#pragma once
// A thread that starts on a processor of its own instead of the one its
// creator runs on. A new thread is queued where its creator runs, and the
// scheduler may take milliseconds to move either of them to an idle
// processor: meanwhile the two share one, and work meant to run side by side
// runs one after the other. So the thread starts on the processor `spread`
// places after its creator's (counting only the processors the process may
// use); once it runs, it may run anywhere the process may.
#include <pthread.h>
#include <sched.h>

#include <functional>

class PlacedThread {
 public:
  // Starts `work`; throws std::system_error when no thread can be made.
  // `work` must not throw.
  PlacedThread(std::function<void()> work, unsigned spread);
  // Joins the thread if it was not joined.
  ~PlacedThread();
  PlacedThread(const PlacedThread&) = delete;
  PlacedThread& operator=(const PlacedThread&) = delete;

  void Join();

 private:
  static void* Run(void* self);

  std::function<void()> work_;
  cpu_set_t allowed_{};  // the processors the process may use, restored once the thread runs
  bool restore_ = false;
  pthread_t thread_{};
  bool joinable_ = false;
};
