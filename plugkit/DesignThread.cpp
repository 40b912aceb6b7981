#include "plugkit/DesignThread.h"

#include <cerrno>
#include <cfenv>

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

namespace {

// The default floating-point environment (round to nearest, subnormals
// kept, exceptions masked) for the scope of a task, whatever the caller's:
// a host's worker may run a design inside run(), whose subnormal flushing
// would otherwise reach the design's arithmetic. The caller's is restored
// after.
class DefaultFloatingPoint {
 public:
  DefaultFloatingPoint() {
    fegetenv(&saved_);
    fesetenv(FE_DFL_ENV);
  }
  ~DefaultFloatingPoint() { fesetenv(&saved_); }
  DefaultFloatingPoint(const DefaultFloatingPoint&) = delete;
  DefaultFloatingPoint& operator=(const DefaultFloatingPoint&) = delete;

 private:
  std::fenv_t saved_;
};

}  // namespace

void DesignThread::Call(const std::function<void()>& task) {
  const std::lock_guard<std::mutex> windows(windowsLock_);
  const WindowThreadStandIn standIn(windowThread_);
  const DefaultFloatingPoint floatingPoint;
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
  // The environment every Call gives its task.
  fesetenv(FE_DFL_ENV);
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
