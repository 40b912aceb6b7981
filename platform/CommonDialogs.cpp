// The message box and the Save As dialog, through the host's hooks; without
// one, the platform's own dialogs on a thread with live windows.
#include "platform/CommonDialogs.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/Dialog.h"
#include "platform/Display.h"
#include "platform/OwnDialogs.h"

namespace {

// The hooks and the record of the last calls are the process's, as the
// system's common dialogs are.
struct DialogHooks {
  // Held only while the fields are copied or swapped, never while a hook or dialog runs, so a hook
  // may itself open a message box or set another hook without a deadlock.
  std::mutex lock;
  MessageBoxHook messageBox;
  SaveFileHook saveFile;
  SaveFileRequest lastSave;
  int saveCount = 0;
  int messageBoxCount = 0;
  std::string lastText, lastCaption;
};

// The static is built on the first call, so a hook can be set even during the start-up of other
// globals.
DialogHooks& Hooks() {
  static DialogHooks hooks;
  return hooks;
}

int HeadlessMessageBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return IDOK;
}

// Keeps the zero after each text but drops the closing empty one: "Text", zero, "*.txt", zero,
// zero gives 11 characters. The filter must end with an empty text, or the loop reads on past its
// end.
std::string FilterText(const char* filter) {
  // A filter is pairs of zero-terminated texts ended by an empty one.
  std::string out;
  for (const char* p = filter; *p != '\0'; p += std::strlen(p) + 1) {
    out += p;
    out += '\0';
  }
  return out;
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  auto& hooks = Hooks();
  const std::lock_guard<std::mutex> guard(hooks.lock);
  // The swap leaves the previous hook in the parameter, which is what gets returned.
  std::swap(hooks.messageBox, hook);
  return hook;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const char* shownText = text != nullptr ? text : "";
  const char* shownCaption = caption != nullptr ? caption : "Error";
  MessageBoxHook hook;
  {
    auto& hooks = Hooks();
    const std::lock_guard<std::mutex> guard(hooks.lock);
    // The call is recorded before anything is shown, so it counts whichever way the question is
    // then answered.
    ++hooks.messageBoxCount;
    hooks.lastText = shownText;
    hooks.lastCaption = shownCaption;
    hook = hooks.messageBox;
  }
  if (hook) return hook(owner, shownText, shownCaption, type);
  // A thread with live windows asks the user in a window of its own.
  if (IsDisplayConnected()) return RunOwnMessageBox(owner, shownText, shownCaption, type);
  return HeadlessMessageBox(owner, shownText, shownCaption, type);
}

SaveFileHook SetSaveFileHook(SaveFileHook hook) {
  auto& hooks = Hooks();
  const std::lock_guard<std::mutex> guard(hooks.lock);
  std::swap(hooks.saveFile, hook);
  return hook;
}

BOOL GetSaveFileName(OPENFILENAME* request) {
  if (request == nullptr) return FALSE;
  SaveFileRequest record;
  record.owner = request->hwndOwner;
  // The buffer may lack a terminating zero, so the read stops at nMaxFile characters.
  if (request->lpstrFile != nullptr && request->nMaxFile > 0)
    record.initialFile.assign(request->lpstrFile, strnlen(request->lpstrFile, request->nMaxFile));
  record.initialDir = request->lpstrInitialDir != nullptr ? request->lpstrInitialDir : "";
  record.title = request->lpstrTitle != nullptr ? request->lpstrTitle : "";
  // Tells a null filter from an empty one, which would both leave the text empty.
  record.hasFilter = request->lpstrFilter != nullptr;
  if (record.hasFilter) record.filter = FilterText(request->lpstrFilter);
  record.flags = request->Flags;
  record.maxFile = request->nMaxFile;
  SaveFileHook hook;
  {
    auto& hooks = Hooks();
    const std::lock_guard<std::mutex> guard(hooks.lock);
    hooks.lastSave = record;
    ++hooks.saveCount;
    hook = hooks.saveFile;
  }
  // The request is already recorded here, so a headless cancel still counts as a call.
  if (!hook && !IsDisplayConnected()) return FALSE;
  const std::string chosen = hook ? hook(record) : RunOwnSaveAs(record);
  // The terminating zero needs room too: a path of 259 characters fits an nMaxFile of 260, one of
  // 260 does not. Testing before the copy keeps the buffer unchanged on failure.
  if (chosen.empty() || request->lpstrFile == nullptr || chosen.size() + 1 > request->nMaxFile) return FALSE;
  std::memcpy(request->lpstrFile, chosen.c_str(), chosen.size() + 1);
  const size_t slash = chosen.find_last_of("\\/");
  // Either slash ends the directory part: "C:/out/a.txt" gives file offset 7 and extension offset
  // 9.
  const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  request->nFileOffset = static_cast<WORD>(fileStart);
  const size_t dot = chosen.find_last_of('.');
  // A dot before the file name belongs to a directory. "C:/a.b/file" has its dot at 4 and its name
  // at 7, so the extension offset is 11, the terminating zero.
  request->nFileExtension =
      static_cast<WORD>(dot == std::string::npos || dot < fileStart ? chosen.size() : dot + 1);
  return TRUE;
}

// The reference is to the shared record itself, so the next Save As call changes what it shows;
// copy it to keep it.
const SaveFileRequest& LastSaveFileRequest() { return Hooks().lastSave; }
int SaveFileRequestCount() { return Hooks().saveCount; }
const std::string& LastMessageBoxCaption() { return Hooks().lastCaption; }
