#include "lv2/ModuleLibrary.h"

#include <dlfcn.h>

namespace {

std::string JoinPath(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The libraries stay in the process once loaded (RTLD_NODELETE): the module
// keeps process-wide state that outlives its instances (the transform
// library's planner, the platform's window table and per-thread queues),
// which unloading the code would strand.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

void* Open(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), kOpenFlags);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load " + path + ": " + (why ? why : "unknown error");
  }
  return handle;
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& folder) {
  // A process that already has the platform library (a host that links it)
  // keeps its copy: a second one would split the window table in two.
  platform_ = dlopen(kPlatformFileName, kOpenFlags | RTLD_NOLOAD);
  if (platform_ == nullptr) platform_ = Open(JoinPath(folder, kPlatformFileName), error_);
  if (platform_ == nullptr) return;
  module_ = Open(JoinPath(folder, kModuleFileName), error_);
  if (module_ == nullptr) return;
  loadEffect_ = reinterpret_cast<LoadEffectFunction>(dlsym(module_, "LoadEffect"));
  if (loadEffect_ == nullptr || dlsym(module_, "GetInfoEffect") == nullptr) {
    loadEffect_ = nullptr;
    error_ = "not an effect module (no GetInfoEffect/LoadEffect): " + JoinPath(folder, kModuleFileName);
  }
}

ModuleLibrary::~ModuleLibrary() {
  if (module_ != nullptr) dlclose(module_);
  if (platform_ != nullptr) dlclose(platform_);
}
