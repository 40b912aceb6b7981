#pragma once
// Runs tarvex-host as a user would and captures what it prints.
#include "ProgramRun.h"

// Standard output and standard error together of tarvex-host with the
// arguments `parts` give (see Argv).
template <typename... Parts>
ProgramResult RunHost(const Parts&... parts) {
  return RunProgram(Argv(std::filesystem::path(VIRELANCE_HOST_PATH), parts...));
}
