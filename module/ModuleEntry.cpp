// The module frame: one application object, constructed when the library is
// loaded. Its start-up is the platform's default initialisation and nothing
// more; everything of the effect happens per instance, from LoadEffect on.
#include "platform/Afx.h"

class CTemplateApp : public CWinApp {
 public:
  CTemplateApp() : CWinApp("Virelance") {}
  BOOL InitInstance() override { return CWinApp::InitInstance(); }
};

namespace {

// Declared in this order, so the application object exists before its
// start-up runs; both live as long as the library is loaded.
CTemplateApp theApp;

struct ModuleStartup {
  ModuleStartup() { theApp.InitInstance(); }
  ~ModuleStartup() { theApp.ExitInstance(); }
} startup;

}  // namespace
