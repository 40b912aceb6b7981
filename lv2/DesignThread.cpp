/*
 * Runs tasks and signals on one thread woken by a semaphore: Call lends a task and waits for it,
 * while Signal just sets a flag and posts.
 */
#include "lv2/DesignThread.h"

#include <cerrno>

DesignThread::DesignThread(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  sem_init(&wake_, 0, 0);
  thread_ = std::thread([this] { Loop(); });
}

DesignThread::~DesignThread() {
  {
    const std::lock_guard<std::mutex> guard(taskLock_);
    quit_ = true;
  }
  sem_post(&wake_);
  thread_.join();
  sem_destroy(&wake_);
}

// Calling this from the thread itself would wait forever.
void DesignThread::Call(const std::function<void()>& task) {
  const std::lock_guard<std::mutex> serial(callLock_);
  std::unique_lock<std::mutex> lock(taskLock_);
  task_ = &task;
  sem_post(&wake_);
  taskDone_.wait(lock, [this] { return task_ == nullptr; });
}

void DesignThread::Signal() {
  signalled_.store(true, std::memory_order_release);
  sem_post(&wake_);
}

void DesignThread::Loop() {
  for (;;) {
    while (sem_wait(&wake_) != 0 && errno == EINTR) {
    }
    // Signals arriving before this exchange merge into one onSignal_ run.
    if (signalled_.exchange(false, std::memory_order_acq_rel) && onSignal_) {
      try {
        onSignal_();
      } catch (...) {
      }
    }
    std::unique_lock<std::mutex> lock(taskLock_);
    if (task_ != nullptr) {
      const std::function<void()>* task = task_;
      lock.unlock();
      try {
        (*task)();
      } catch (...) {
      }
      lock.lock();
      // Cleared only after the task ends, as the waiting Call keeps the pointed-to function alive.
      task_ = nullptr;
      taskDone_.notify_all();
    }
    if (quit_) return;
  }
}
