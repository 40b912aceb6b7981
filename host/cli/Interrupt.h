#pragma once
// SIGINT, SIGTERM, SIGHUP and SIGPIPE end a run cleanly, whatever the command. The
// handler removes at once the partial output file and every private folder
// still there (so nothing survives even a second signal). A command that
// looks for the signal between its steps (PolledInterrupts) then unwinds
// and exits with 128 + the signal number; any other ends there, with the
// same status and one error line.
#include <signal.h>

#include <string>

class InterruptHandling {
 public:
  InterruptHandling();   // installs the handlers (main does, once)
  ~InterruptHandling();  // restores the previous ones
  InterruptHandling(const InterruptHandling&) = delete;
  InterruptHandling& operator=(const InterruptHandling&) = delete;
};

// While one exists, a signal is recorded for ThrowIfInterrupted instead of
// ending the process in the handler.
class PolledInterrupts {
 public:
  PolledInterrupts();
  ~PolledInterrupts();
  PolledInterrupts(const PolledInterrupts&) = delete;
  PolledInterrupts& operator=(const PolledInterrupts&) = delete;
};

// The partial output files the handler removes, and the private folders it
// empties and removes (at most 256 of both at once; more are removed only
// by their owners).
void RemoveOnInterrupt(const std::string& path);
void ForgetOnInterrupt(const std::string& path);
void RemoveFolderOnInterrupt(const std::string& path);
void ForgetFolderOnInterrupt(const std::string& path);
// Throws CommandFailure(128 + signal) when a signal arrived.
void ThrowIfInterrupted(const std::string& what);
// Whether a signal arrived (for code that cannot throw, such as libsndfile's
// callbacks).
bool Interrupted();
// Blocks SIGINT, SIGTERM and SIGHUP on the calling thread, so that they
// reach the thread that reads the files (and interrupts its system calls);
// SIGPIPE reaches the thread whose write caused it.
void BlockInterruptsOnThisThread();

// Holds the interrupt signals back on the calling thread while it exists: one
// that arrives meanwhile is handled when it goes. For a thread that waits
// while others register their private folders, so that the handler never
// reads a folder's name half-written.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};
