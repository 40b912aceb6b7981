#pragma once
// The effect module and the platform library it needs, loaded from one
// folder (the plugin's bundle). The platform library is loaded first and by
// its full path (unless the process has it already), so the module's
// dependency on it is met by the copy in the bundle whatever the system's
// library path says.
#include <string>

#include "core/HostInterface.h"

class ModuleLibrary {
public:
  // Empty (Loaded() false, with the reason in Error()) when a library or an
  // entry point is missing.
  explicit ModuleLibrary(const std::string& folder);
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  bool Loaded() const { return loadEffect_ != nullptr; }
  const std::string& Error() const { return error_; }
  LoadEffectFunction LoadEffect() const { return loadEffect_; }

private:
  void* platform_ = nullptr;
  void* module_ = nullptr;
  LoadEffectFunction loadEffect_ = nullptr;
  std::string error_;
};

// The library names inside the bundle.
constexpr char kModuleFileName[] = "libvirelance.so";
constexpr char kPlatformFileName[] = "libtvplatform.so";
