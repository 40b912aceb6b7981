#pragma once
// The effect module's shared library loaded into the process, with its two
// entry points (each host drives the effect instances it makes from them). A
// host may name a folder to load the platform library from first, so the
// module's dependency on it is met by that copy whatever the system's
// library path says. (The LV2 bundle needs none: its module needs the
// bundle's platform library under a name unique to the build.)
#include <string>

#include "protocol/HostInterface.h"

class ModuleLibrary {
 public:
  // Not Loaded() (with the reason in Error()) when a file is missing, cannot
  // be loaded, or the module lacks an entry point. `platformFolder` empty:
  // the process provides the platform library.
  explicit ModuleLibrary(const std::string& modulePath, const std::string& platformFolder = {});
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  bool Loaded() const { return loadEffect_ != nullptr; }
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }
  GetInfoEffectFunction GetInfoEffect() const { return getInfoEffect_; }
  LoadEffectFunction LoadEffect() const { return loadEffect_; }

 private:
  std::string path_;
  void* platform_ = nullptr;
  void* module_ = nullptr;
  GetInfoEffectFunction getInfoEffect_ = nullptr;
  LoadEffectFunction loadEffect_ = nullptr;
  std::string error_;
};

// The library names a bundle holds side by side.
constexpr char kModuleFileName[] = "libvirelance.so";
constexpr char kPlatformFileName[] = "libtvplatform.so";

// `name` inside `folder` ("name" itself when the folder is empty).
std::string JoinPath(const std::string& folder, const char* name);

// The module of a folder that holds it beside the platform library (a
// plugin bundle), both loaded from there.
inline std::string ModulePathIn(const std::string& folder) { return JoinPath(folder, kModuleFileName); }
