#pragma once
// SIGINT, SIGTERM and SIGHUP end a run cleanly. The handler removes the
// partial output file at once (so nothing half-written survives even a
// second signal) and records the signal; the command notices it between
// blocks, unwinds (which removes its working folders) and exits with
// 128 + the signal number.
#include <string>

class InterruptHandling {
public:
  InterruptHandling();  // installs the handlers
  ~InterruptHandling(); // restores the previous ones
  InterruptHandling(const InterruptHandling&) = delete;
  InterruptHandling& operator=(const InterruptHandling&) = delete;
};

// The file the handler removes; empty removes nothing.
void RemoveOnInterrupt(const std::string& path);
// Throws CommandFailure(128 + signal) when a signal arrived.
void ThrowIfInterrupted(const std::string& what);
// Blocks the three signals on the calling thread, so that they reach the
// thread that reads and writes the files (and interrupts its system calls).
void BlockInterruptsOnThisThread();
