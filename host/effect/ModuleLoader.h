#pragma once
// The effect module the host runs, loaded through the host kit.
#include <stdexcept>
#include <string>

#include "protocol/HostInterface.h"
#include "hostkit/ModuleLibrary.h"

class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadedModule {
 public:
  // Throws ModuleError with a one-line reason when the file cannot be loaded
  // or lacks an entry point.
  explicit LoadedModule(const std::string& path);

  const std::string& Path() const { return library_.Path(); }
  GetInfoEffectFunction getInfoEffect = nullptr;
  LoadEffectFunction loadEffect = nullptr;

 private:
  ModuleLibrary library_;
};

// The module the host uses when none is named: the installed one or the one
// built beside it.
std::string DefaultModulePath();
