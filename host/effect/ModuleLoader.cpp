#include "host/effect/ModuleLoader.h"

#include <filesystem>

void RequireLoaded(const ModuleLibrary& module) {
  if (!module.Loaded()) throw ModuleError(module.Error());
}

std::string DefaultModulePath() {
  // Beside the host program first, then where `cmake --install` puts it
  // (relative to the host, so the installed tree can move), then the path
  // the build put the module at.
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path folder = self.parent_path();
    for (const auto& candidate :
         {folder / kModuleFileName, folder / VIRELANCE_INSTALLED_MODULE_DIR / kModuleFileName,
          folder / "../module" / kModuleFileName}) {
      if (std::filesystem::exists(candidate)) return candidate.lexically_normal().string();
    }
  }
  return VIRELANCE_DEFAULT_MODULE;
}
