#pragma once
// How tarvex-host talks about trouble: every error is one line on standard
// error, "tarvex-host: error: ...", and ends the run with one of the exit
// statuses below; warnings and notes are single lines too and do not change
// the status.
#include <stdexcept>
#include <string>

namespace ExitStatus {
constexpr int kOk = 0;
constexpr int kFailure = 1;        // a file could not be read or written, or another run-time failure
constexpr int kUsage = 2;          // the command line is wrong
constexpr int kHostProtocol = 3;   // the effect broke the host protocol (design brackets)
constexpr int kDesignRefused = 4;  // the specification is invalid or its design failed
constexpr int kModule = 5;         // the effect module could not be loaded
constexpr int kDamagedInput = 6;   // the input was damaged; the output holds what could be read
// Ended by SIGINT, SIGTERM or SIGHUP: 128 + the signal number (130, 143, 129).
constexpr int kSignalBase = 128;
}  // namespace ExitStatus

// An error that ends the command with `status`; main prints what() as the
// error line.
class CommandFailure : public std::runtime_error {
 public:
  CommandFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

void PrintError(const std::string& message);
void PrintWarning(const std::string& message);
void PrintNote(const std::string& message);
