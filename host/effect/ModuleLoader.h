#pragma once
// The effect module the host runs: a ModuleLibrary of the host kit, which
// the host refuses with a one-line error when it did not load.
#include <stdexcept>
#include <string>

#include "hostkit/ModuleLibrary.h"

class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ModuleError with the library's one-line reason when the file could
// not be loaded or lacks an entry point. (The host links the platform
// library itself, so a ModuleLibrary of the host loads only the module.)
void RequireLoaded(const ModuleLibrary& module);

// The module the host uses when none is named: the installed one or the one
// built beside it.
std::string DefaultModulePath();
