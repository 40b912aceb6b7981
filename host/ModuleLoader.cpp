#include "host/ModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

LoadedModule::LoadedModule(const std::string& path) : path_(path) {
  if (!std::filesystem::exists(path)) throw ModuleError("module not found: " + path);
  // A loaded module stays mapped until the process ends, as in the host it
  // stands in for: the libraries it brings (FFTW's planner, fontconfig) keep
  // process-wide state that must stay reachable.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw ModuleError("cannot load module " + path + ": " + (why ? why : "unknown error"));
  }
  getInfoEffect = reinterpret_cast<GetInfoEffectFunction>(dlsym(handle_, "GetInfoEffect"));
  loadEffect = reinterpret_cast<LoadEffectFunction>(dlsym(handle_, "LoadEffect"));
  if (getInfoEffect == nullptr || loadEffect == nullptr) {
    dlclose(handle_);
    handle_ = nullptr;
    throw ModuleError("not an effect module (no GetInfoEffect/LoadEffect): " + path);
  }
}

LoadedModule::~LoadedModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

std::string DefaultModulePath() {
  // Beside the host program first (an installed layout), then the path the
  // build put the module at.
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const char* relative : {"libvirelance.so", "../module/libvirelance.so"}) {
      const auto candidate = self.parent_path() / relative;
      if (std::filesystem::exists(candidate)) return candidate.lexically_normal().string();
    }
  }
  return VIRELANCE_DEFAULT_MODULE;
}
