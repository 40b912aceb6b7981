// The application object of a module.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/Afx.h"

namespace {

// The live application objects, most recent last: one per loaded module.
struct AppRegistry {
  std::mutex lock;
  std::vector<CWinApp*> apps;
};

AppRegistry& Apps() {
  static AppRegistry registry;
  return registry;
}

}  // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
  auto& registry = Apps();
  const std::lock_guard<std::mutex> guard(registry.lock);
  registry.apps.push_back(this);
}

CWinApp::~CWinApp() {
  auto& registry = Apps();
  const std::lock_guard<std::mutex> guard(registry.lock);
  std::erase(registry.apps, this);
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() {
  auto& registry = Apps();
  const std::lock_guard<std::mutex> guard(registry.lock);
  return registry.apps.empty() ? nullptr : registry.apps.back();
}
