/*
 * Keeps a process-wide table of modules and finds dialog templates and bitmaps in them by id.
 * Registering returns the address of a table entry as the handle; lookups go straight through that
 * handle or, when it is null, through the calling thread's current module. The mutex guards the
 * table itself, while the current module is thread-local and needs no lock.
 */
#include "platform/Resources.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct HINSTANCE__ {
  std::string name;
  const ModuleResources* resources = nullptr;
};

namespace {

// The process's table of loaded modules, as the system keeps one.
struct ModuleTable {
  std::mutex lock;
  // Held by unique_ptr so that handles keep their address when the vector grows.
  std::vector<std::unique_ptr<HINSTANCE__>> modules;
};

ModuleTable& Modules() {
  static ModuleTable table;
  return table;
}

// The resource context belongs to the thread that runs the handlers.
thread_local HINSTANCE currentResourceModule = nullptr;

}  // namespace

HINSTANCE RegisterModuleResources(const char* moduleName, const ModuleResources* resources) {
  auto& table = Modules();
  const std::lock_guard<std::mutex> guard(table.lock);
  auto module = std::make_unique<HINSTANCE__>();
  module->name = moduleName ? moduleName : "";
  module->resources = resources;
  table.modules.push_back(std::move(module));
  return table.modules.back().get();
}

void UnregisterModuleResources(HINSTANCE module) {
  auto& table = Modules();
  const std::lock_guard<std::mutex> guard(table.lock);
  // Compares addresses only, so an unknown handle removes nothing.
  std::erase_if(table.modules, [module](const auto& m) { return m.get() == module; });
  if (currentResourceModule == module) currentResourceModule = nullptr;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE module, int32_t id) {
  if (module == nullptr) module = currentResourceModule;
  if (module == nullptr || module->resources == nullptr) return nullptr;
  // With duplicate ids the first entry wins; the result points into the module's own table.
  for (const auto& d : module->resources->dialogs)
    if (d.id == id) return &d;
  return nullptr;
}

const BitmapResource* FindBitmapResource(HINSTANCE module, int32_t id) {
  if (module == nullptr) module = currentResourceModule;
  if (module == nullptr || module->resources == nullptr) return nullptr;
  for (const auto& b : module->resources->bitmaps)
    if (b.id == id) return &b;
  return nullptr;
}

HINSTANCE GetResourceHandle() { return currentResourceModule; }
void SetResourceHandle(HINSTANCE module) { currentResourceModule = module; }
