#include "host/ModuleLoader.h"

#include <filesystem>

LoadedModule::LoadedModule(const std::string& path) : library_(path) {
  // The host links the platform library itself, so only the module is loaded.
  if (!library_.Loaded()) throw ModuleError(library_.Error());
  getInfoEffect = library_.GetInfoEffect();
  loadEffect = library_.LoadEffect();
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
