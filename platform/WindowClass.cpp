// The table of window classes, with the predefined control classes.
#include <cstring>
#include <mutex>
#include <strings.h>

#include "platform/Controls.h"
#include "platform/WindowObject.h"

namespace {

// Keeps one process-wide table of window classes behind a mutex and answers lookups by name.
// Lookup and registration both make sure the predefined classes are in the table, then lock it
// again for their own work. Entries are never removed or changed once added, so a class pointer
// stays valid after the lock is released.
struct ClassEntry {
  std::string name;
  WNDCLASS cls;
};

struct ClassTable {
  std::mutex lock;
  std::vector<std::unique_ptr<ClassEntry>> classes;  // stable addresses
};

ClassTable& Classes() {
  static ClassTable table;
  return table;
}

// The caller holds table.lock. Case is ignored, so "button" finds "BUTTON".
ClassEntry* FindLocked(ClassTable& table, const char* name) {
  for (const auto& entry : table.classes)
    if (strcasecmp(entry->name.c_str(), name) == 0) return entry.get();
  return nullptr;
}

ATOM AddClass(ClassTable& table, const WNDCLASS& cls) {
  auto entry = std::make_unique<ClassEntry>();
  entry->name = cls.lpszClassName;
  entry->cls = cls;
  // Points at the entry's own copy, so the caller's string may go away after registration. The
  // entry must stay on the heap: a short name can be stored inside the string object itself and
  // would move with it.
  entry->cls.lpszClassName = entry->name.c_str();
  table.classes.push_back(std::move(entry));
  // Counted after the push: with five classes in the table, the next one gets 0xC006.
  return static_cast<ATOM>(0xC000 + table.classes.size());
}

// Predefined classes: the controls paint their own background, the dialog
// erases in DefDlgProc, so none has a class brush.
void AddPredefined(ClassTable& table) {
  const struct {
    const char* name;
    WNDPROC proc;
  } predefined[] = {{"BUTTON", ButtonWindowProc},
                    {"EDIT", EditWindowProc},
                    {"COMBOBOX", ComboBoxWindowProc},
                    {"STATIC", StaticWindowProc},
                    {kDialogClassName, DialogWindowProc}};
  for (const auto& p : predefined) {
    // Makes repeated calls harmless; every lookup and registration comes through here.
    if (FindLocked(table, p.name) != nullptr) continue;
    WNDCLASS cls;
    cls.lpfnWndProc = p.proc;
    cls.lpszClassName = p.name;
    AddClass(table, cls);
  }
}

}  // namespace

namespace WindowCore {

void EnsurePredefinedClasses() {
  auto& table = Classes();
  const std::lock_guard<std::mutex> guard(table.lock);
  AddPredefined(table);
}

const WNDCLASS* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  EnsurePredefinedClasses();
  auto& table = Classes();
  // Taken only after EnsurePredefinedClasses has released it, because std::mutex cannot be locked
  // twice by one thread.
  const std::lock_guard<std::mutex> guard(table.lock);
  const ClassEntry* entry = FindLocked(table, name);
  return entry == nullptr ? nullptr : &entry->cls;
}

}  // namespace WindowCore

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpszClassName[0] == '\0' || windowClass->lpfnWndProc == nullptr)
    return 0;
  WindowCore::EnsurePredefinedClasses();
  auto& table = Classes();
  const std::lock_guard<std::mutex> guard(table.lock);
  // Checked under the same lock as the insertion, so two threads cannot both add a name.
  // Predefined names are already taken, in any letter case.
  if (FindLocked(table, windowClass->lpszClassName) != nullptr) return 0;
  return AddClass(table, *windowClass);
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  const WNDCLASS* cls = WindowCore::FindClass(className);
  if (cls == nullptr || out == nullptr) return FALSE;
  *out = *cls;
  return TRUE;
}

int GetClassName(HWND window, char* buffer, int maxCount) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || buffer == nullptr || maxCount <= 0) return 0;
  // Leaves room for the terminator: "BUTTON" with maxCount 4 gives "BUT" and returns 3.
  const size_t n = std::min(w->className.size(), static_cast<size_t>(maxCount - 1));
  std::memcpy(buffer, w->className.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
