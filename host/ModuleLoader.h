#pragma once
// Loads an effect module with dlopen and resolves its two entry points.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/HostInterface.h"

class ModuleError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class LoadedModule {
public:
  // Throws ModuleError with a one-line reason when the file cannot be loaded
  // or lacks an entry point.
  explicit LoadedModule(const std::string& path);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  const std::string& Path() const { return path_; }
  GetInfoEffectFunction getInfoEffect = nullptr;
  LoadEffectFunction loadEffect = nullptr;

private:
  std::string path_;
  void* handle_ = nullptr;
};

// The module the host uses when none is named: the one built beside it.
std::string DefaultModulePath();
