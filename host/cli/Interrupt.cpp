#include "host/cli/Interrupt.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>

#include "host/cli/Diagnostics.h"

namespace {

// A signal handler can only reach process-wide state. It is written with
// the signals blocked on the writing thread, and the other threads block
// them for good, so the handler never sees it half-written.
volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t polled = 0;
// The partial output files and the private folders to remove: many at
// once when files run side by side.
constexpr size_t kMaxRemovals = 256;
char removals[kMaxRemovals][4096] = {};
bool isFile[kMaxRemovals] = {};
// The entries ever used come first; only they are looked at, so a run that
// registers two folders touches two pages of the table, not all 256.
volatile std::sig_atomic_t removalsUsed = 0;

// SIGPIPE comes from a write to a pipe whose reader is gone (`| head`): the
// run cannot go on, and cleans up as for the other three.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
struct sigaction previous[std::size(kSignals)];

// The record getdents64 fills, as the kernel lays it out.
struct DirectoryEntry {
  uint64_t inode;
  int64_t offset;
  unsigned short length;
  unsigned char type;
  char name[1];
};

// Empties and removes a folder with system calls only (async-signal-safe).
// The folders hold files only.
void RemoveFolderNow(const char* path) {
  for (int pass = 0; pass < 4 && ::rmdir(path) != 0; ++pass) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char buffer[4096];
    for (;;) {
      const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const DirectoryEntry*>(buffer + at);
        const char* name = entry->name;
        if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))))
          ::unlinkat(fd, name, 0);
        at += entry->length;
      }
    }
    ::close(fd);
  }
}

void WriteError(const char* text) {
  if (::write(STDERR_FILENO, text, std::strlen(text)) < 0) {
    // Nothing more can be said from a signal handler.
  }
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGPIPE:
      return "SIGPIPE";
    default:
      return "a signal";
  }
}

sigset_t InterruptSet();

extern "C" void OnSignal(int signal) {
  // Only async-signal-safe calls here.
  for (std::sig_atomic_t i = 0; i < removalsUsed; ++i) {
    if (removals[i][0] == '\0') continue;
    if (isFile[i])
      ::unlink(removals[i]);
    else
      RemoveFolderNow(removals[i]);
  }
  if (polled == 0) {
    WriteError("tarvex-host: error: interrupted by ");
    WriteError(SignalName(signal));
    WriteError("\n");
    ::_exit(ExitStatus::kSignalBase + signal);
  }
  received = signal;
}

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  return set;
}

// Threads that make effect instances at once register their folders at
// once; the lock keeps them from taking the same free entry.
std::mutex registryLock;

// Runs `change` with the signals blocked on this thread, one thread
// at a time.
template <typename Change>
void Guarded(Change&& change) {
  const sigset_t set = InterruptSet();
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &set, &old);
  {
    const std::lock_guard<std::mutex> guard(registryLock);
    change();
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void CopyPath(char* to, size_t size, const std::string& path) {
  const size_t n = std::min(path.size(), size - 1);
  std::memcpy(to, path.data(), n);
  to[n] = '\0';
}

}  // namespace

InterruptHandling::InterruptHandling() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns so the signal is seen
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

InterruptHandling::~InterruptHandling() {
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

PolledInterrupts::PolledInterrupts() { polled = 1; }
PolledInterrupts::~PolledInterrupts() { polled = 0; }

namespace {

void Register(const std::string& path, bool file) {
  if (path.size() >= sizeof removals[0]) return;
  Guarded([&] {
    for (std::sig_atomic_t i = 0; i < static_cast<std::sig_atomic_t>(kMaxRemovals); ++i)
      if (removals[i][0] == '\0') {
        isFile[i] = file;
        CopyPath(removals[i], sizeof removals[i], path);
        if (removalsUsed <= i) removalsUsed = i + 1;
        return;
      }
  });
}

void Forget(const std::string& path) {
  Guarded([&] {
    for (std::sig_atomic_t i = 0; i < removalsUsed; ++i)
      if (removals[i][0] != '\0' && path == removals[i]) removals[i][0] = '\0';
  });
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) { Register(path, true); }
void ForgetOnInterrupt(const std::string& path) { Forget(path); }
void RemoveFolderOnInterrupt(const std::string& path) { Register(path, false); }
void ForgetFolderOnInterrupt(const std::string& path) { Forget(path); }

void ThrowIfInterrupted(const std::string& what) {
  const int signal = received;
  if (signal != 0)
    throw CommandFailure(ExitStatus::kSignalBase + signal,
                         std::string("interrupted by ") + SignalName(signal) + "; " + what);
}

void BlockInterruptsOnThisThread() {
  // SIGPIPE stays open: it goes to the thread whose write broke the pipe,
  // and held back there it would never be handled.
  sigset_t set = InterruptSet();
  sigdelset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool Interrupted() { return received != 0; }

InterruptsHeld::InterruptsHeld() {
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptsHeld::~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
