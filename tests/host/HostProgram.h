#pragma once
// Runs tarvex-host (or another shell command) as a user would and captures
// what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProgramResult {
  int status = -1;
  std::string output;  // what the command writes to standard output
};

// A shell command's exit status and standard output (add "2>&1" to the
// command for standard error too).
inline ProgramResult RunShell(const std::string& command) {
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// Standard output and standard error together.
inline ProgramResult RunHost(const std::string& arguments) {
  return RunShell(std::string(VIRELANCE_HOST_PATH) + " " + arguments + " 2>&1");
}
