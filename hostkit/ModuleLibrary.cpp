#include "hostkit/ModuleLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

// The libraries stay in the process once loaded (RTLD_NODELETE), as in the
// host this stands in for: the module keeps process-wide state that outlives
// its instances (the transform library's planner, fontconfig, the platform's
// window table and per-thread queues), which unloading the code would strand.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

void* Open(const char* what, const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), kOpenFlags);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = std::string("cannot load ") + what + path + ": " + (why ? why : "unknown error");
  }
  return handle;
}

}  // namespace

std::string JoinPath(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

ModuleLibrary::ModuleLibrary(const std::string& modulePath, const std::string& platformFolder)
    : path_(modulePath) {
  if (!platformFolder.empty()) {
    // A process that already has the platform library (a host that links
    // it) keeps its copy: a second one would split the window table in two.
    platform_ = dlopen(kPlatformFileName, kOpenFlags | RTLD_NOLOAD);
    if (platform_ == nullptr) platform_ = Open("", JoinPath(platformFolder, kPlatformFileName), error_);
    if (platform_ == nullptr) return;
  }
  if (!std::filesystem::exists(modulePath)) {
    error_ = "module not found: " + modulePath;
    return;
  }
  module_ = Open("module ", modulePath, error_);
  if (module_ == nullptr) return;
  getInfoEffect_ = reinterpret_cast<GetInfoEffectFunction>(dlsym(module_, "GetInfoEffect"));
  loadEffect_ = reinterpret_cast<LoadEffectFunction>(dlsym(module_, "LoadEffect"));
  if (getInfoEffect_ == nullptr || loadEffect_ == nullptr) {
    getInfoEffect_ = nullptr;
    loadEffect_ = nullptr;
    error_ = "not an effect module (no GetInfoEffect/LoadEffect): " + modulePath;
  }
}

ModuleLibrary::~ModuleLibrary() {
  if (module_ != nullptr) dlclose(module_);
  if (platform_ != nullptr) dlclose(platform_);
}
