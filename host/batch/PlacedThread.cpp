/*
 * Starts a POSIX thread pinned to one chosen processor, then lets that thread widen its own
 * affinity before running the work. The constructor fills the members before pthread_create
 * because Run reads them through the object's pointer, so the object must outlive the thread,
 * which the joining destructor ensures.
 */
#include "host/batch/PlacedThread.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace {

// The processor `spread` places after `from` among the allowed ones; -1
// when there is no other.
int ProcessorAfter(const cpu_set_t& allowed, int from, unsigned spread) {
  const int count = CPU_COUNT(&allowed);
  // Also keeps the modulo below from dividing by zero.
  if (count < 2 || from < 0) return -1;
  int found = 0;
  for (int step = 1; step < CPU_SETSIZE; ++step) {
    const int cpu = (from + step) % CPU_SETSIZE;
    if (cpu == from || !CPU_ISSET(cpu, &allowed)) continue;
    // With processors 0, 2 and 5 allowed and from 2, spread 0 gives 5, spread 1 wraps to 0, and
    // spread 2 gives 5 again.
    if (static_cast<unsigned>(found) == spread % static_cast<unsigned>(count - 1)) return cpu;
    ++found;
  }
  return -1;
}

}  // namespace

PlacedThread::PlacedThread(std::function<void()> work, unsigned spread) : work_(std::move(work)) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) throw std::system_error(EAGAIN, std::generic_category());
  if (sched_getaffinity(0, sizeof allowed_, &allowed_) == 0) {
    const int cpu = ProcessorAfter(allowed_, sched_getcpu(), spread);
    if (cpu >= 0) {
      cpu_set_t start;
      CPU_ZERO(&start);
      CPU_SET(cpu, &start);
      restore_ = pthread_attr_setaffinity_np(&attributes, sizeof start, &start) == 0;
    }
  }
  int error = pthread_create(&thread_, &attributes, &PlacedThread::Run, this);
  if (error != 0 && restore_) {
    // A processor that cannot be had: start anywhere.
    restore_ = false;
    error = pthread_create(&thread_, nullptr, &PlacedThread::Run, this);
  }
  pthread_attr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category());
  joinable_ = true;
}

PlacedThread::~PlacedThread() { Join(); }

void PlacedThread::Join() {
  // Joining a pthread twice is undefined, so the flag lets the destructor follow an explicit Join.
  if (!joinable_) return;
  pthread_join(thread_, nullptr);
  joinable_ = false;
}

void* PlacedThread::Run(void* self) {
  auto& thread = *static_cast<PlacedThread*>(self);
  // Must precede the work, which would otherwise stay on the starting processor.
  if (thread.restore_) sched_setaffinity(0, sizeof thread.allowed_, &thread.allowed_);
  thread.work_();
  return nullptr;
}
