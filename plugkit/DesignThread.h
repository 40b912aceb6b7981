#pragma once
// The one thread whose windows the plugins' module instances are. The
// module's windows belong to the thread that created them and its designs
// run on the caller's thread, while a host may run the plugin's worker and
// its instantiation functions on threads of its own choosing; every such
// call runs as this thread (the caller stands in for it under one lock, see
// WindowThreadStandIn), so each instance keeps to one window thread whatever
// the host does, and a design costs no hand-over between threads. The thread
// itself serves only what the audio thread signals without waiting.
//
// Every plugin instance of the process shares one such thread (Shared()):
// sixty-four instances cost one thread, not sixty-four. It lives while any
// instance holds it.
#include <semaphore.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// What the audio thread asks the design thread to serve without waiting (a
// host without a worker, or a render not bound to real time). A client is
// queued by Signal() at most once until it is served, which the client's own
// mailbox ensures (it signals only on its Empty -> Requested step).
class DesignClient {
 public:
  virtual void ServeMailbox() = 0;

 protected:
  ~DesignClient() = default;

 private:
  friend class DesignThread;
  DesignClient* next_ = nullptr;
};

class DesignThread {
 public:
  DesignThread();
  // Finishes the task in progress, then ends the thread.
  ~DesignThread();
  DesignThread(const DesignThread&) = delete;
  DesignThread& operator=(const DesignThread&) = delete;

  // The process's design thread, started by the first caller.
  static std::shared_ptr<DesignThread> Shared();

  // Runs `task` on the calling thread standing in for the design thread,
  // while the design thread serves nothing; every client signalled before is
  // served first. Not for the audio thread in real time: it may wait for the
  // lock. Exceptions of the task are swallowed.
  void Call(const std::function<void()>& task);
  // Queues `client` and wakes the thread to run its ServeMailbox; never
  // blocks, takes no lock and allocates nothing (a compare-and-swap and a
  // semaphore post), so the audio thread may call it.
  void Signal(DesignClient& client);

 private:
  void Loop();
  void ServeSignalled();

  sem_t wake_;
  std::atomic<DesignClient*> signalled_{nullptr};
  // Held by whoever works with the instances' windows: a Call, or the
  // thread serving its clients.
  std::mutex windowsLock_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
  std::thread::id windowThread_;
};
