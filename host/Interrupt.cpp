/*
 * Connects SIGINT, SIGTERM and SIGHUP to the running command through process-wide state. The
 * handler only unlinks the registered path and stores the signal number; ThrowIfInterrupted later
 * turns that number into an exception in ordinary code. InterruptHandling keeps the handlers
 * installed for its lifetime.
 */
#include "host/Interrupt.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "host/Diagnostics.h"

namespace {

// A signal handler can only reach process-wide state; these two are written
// outside it only while the handlers are installed around a single command.
volatile std::sig_atomic_t received = 0;
char removePath[4096] = {};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Parallel to kSignals: entry i holds the former action of signal i, so both arrays must keep the
// same length.
struct sigaction previous[3];

extern "C" void OnSignal(int signal) {
  if (removePath[0] != '\0') ::unlink(removePath);  // async-signal-safe
  received = signal;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  return set;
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
  RemoveOnInterrupt("");
}

void RemoveOnInterrupt(const std::string& path) {
  const sigset_t set = InterruptSet();
  sigset_t old;
  // Holds the signals back on this thread so the handler cannot interrupt the copy and unlink a
  // half-written path. Restoring the old mask, rather than unblocking, keeps signals blocked that
  // already were.
  pthread_sigmask(SIG_BLOCK, &set, &old);
  const size_t n = std::min(path.size(), sizeof removePath - 1);
  std::memcpy(removePath, path.data(), n);
  removePath[n] = '\0';
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void ThrowIfInterrupted(const std::string& what) {
  // The number is not cleared, so each later call throws again. SIGTERM, 15, gives exit status
  // 143.
  const int signal = received;
  if (signal != 0)
    throw CommandFailure(ExitStatus::kSignalBase + signal,
                         std::string("interrupted by ") + SignalName(signal) + "; " + what);
}

void BlockInterruptsOnThisThread() {
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
