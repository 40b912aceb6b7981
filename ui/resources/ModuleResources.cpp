#include "ui/resources/ModuleResources.h"

#include <span>

#include "platform/Resources.h"
#include "ui/resources/DialogTemplates.h"
#if __has_include("ui/resources/FamilyPictures.h")
#include "ui/resources/FamilyPictures.h"
#define VIRELANCE_HAS_FAMILY_PICTURES 1
#endif

namespace {

std::span<const BitmapResource> Bitmaps() {
#ifdef VIRELANCE_HAS_FAMILY_PICTURES
  return FamilyPictures();
#else
  return {};
#endif
}

// Registered once; the tables are constant data of the module, so they
// outlive every window made from them. Unloading the module withdraws them.
class Registration {
public:
  Registration() : resources_{DialogTemplates(), Bitmaps()}, module_(RegisterModuleResources("virelance", &resources_)) {}
  ~Registration() { UnregisterModuleResources(module_); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  HINSTANCE Module() const { return module_; }

private:
  const ModuleResources resources_;
  const HINSTANCE module_;
};

}  // namespace

HINSTANCE VirelanceModule() {
  static const Registration registration;
  return registration.Module();
}
