#include "plugkit/DesignThread.h"

#include <cerrno>

#include "platform/Window.h"

DesignThread::DesignThread() {
  sem_init(&wake_, 0, 0);
  thread_ = std::thread([this] { Loop(); });
  windowThread_ = thread_.get_id();
}

DesignThread::~DesignThread() {
  quit_.store(true, std::memory_order_release);
  sem_post(&wake_);
  thread_.join();
  sem_destroy(&wake_);
}

std::shared_ptr<DesignThread> DesignThread::Shared() {
  // The one piece of process-wide state the module's thread model asks for:
  // the thread that owns every instance's windows while any instance lives.
  static std::mutex lock;
  static std::weak_ptr<DesignThread> shared;
  const std::lock_guard<std::mutex> guard(lock);
  std::shared_ptr<DesignThread> thread = shared.lock();
  if (!thread) {
    thread = std::make_shared<DesignThread>();
    shared = thread;
  }
  return thread;
}

void DesignThread::Call(const std::function<void()>& task) {
  const std::lock_guard<std::mutex> windows(windowsLock_);
  const WindowThreadStandIn standIn(windowThread_);
  ServeSignalled();
  try {
    task();
  } catch (...) {
  }
}

void DesignThread::Signal(DesignClient& client) {
  DesignClient* head = signalled_.load(std::memory_order_relaxed);
  do {
    client.next_ = head;
  } while (
      !signalled_.compare_exchange_weak(head, &client, std::memory_order_release, std::memory_order_relaxed));
  sem_post(&wake_);
}

void DesignThread::ServeSignalled() {
  // Taking the whole list at once leaves no node another thread could still
  // be linking to.
  for (DesignClient* client = signalled_.exchange(nullptr, std::memory_order_acquire); client != nullptr;) {
    DesignClient* next = client->next_;
    try {
      client->ServeMailbox();
    } catch (...) {
    }
    client = next;
  }
}

void DesignThread::Loop() {
  for (;;) {
    while (sem_wait(&wake_) != 0 && errno == EINTR) {
    }
    {
      // A Call under way serves what was signalled before it, so this may
      // find nothing left.
      const std::lock_guard<std::mutex> windows(windowsLock_);
      ServeSignalled();
    }
    if (quit_.load(std::memory_order_acquire)) return;
  }
}
