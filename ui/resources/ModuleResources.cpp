#include "ui/resources/ModuleResources.h"

#include <span>

#include "platform/Resources.h"
#include "ui/resources/DialogTemplates.h"
#include "ui/resources/FamilyPictures.h"

namespace {

// Registered once; the tables are constant data of the module, so they
// outlive every window made from them. Unloading the module withdraws them.
class Registration {
 public:
  Registration()
      : resources_{DialogTemplates(), FamilyPictures()},
        module_(RegisterModuleResources("virelance", &resources_)) {}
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
