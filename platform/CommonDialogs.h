#pragma once
// The message box and the Save As common dialog. Both go through hooks the
// host (or a test) sets. Without a hook, a thread with live windows
// (platform/Display.h) runs the platform's own modal dialogs; headless
// defaults otherwise: the message box writes "caption: text" to standard
// error and answers IDOK; Save As answers cancel (FALSE) and leaves the
// file buffer unchanged.
#include <functional>
#include <string>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

using MessageBoxHook = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
// Sets the hook (an empty function restores the headless default); returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
// Null text or caption are passed as "" ("Error" for a null caption, as the platform shows).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Save As options.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  const char* lpstrFilter = nullptr;
  char* lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;
  char* lpstrFile = nullptr;  // in: the initial file name; out: the full path chosen
  DWORD nMaxFile = 0;         // capacity of lpstrFile, terminating zero included
  char* lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  const char* lpstrDefExt = nullptr;
};

// What a Save As call was given, kept for inspection.
struct SaveFileRequest {
  HWND owner = nullptr;
  std::string initialFile;  // lpstrFile on entry
  std::string initialDir;
  std::string title;
  bool hasFilter = false;
  std::string filter;  // up to the double zero, zeros kept
  DWORD flags = 0;
  DWORD maxFile = 0;
};
// The hook answers the chosen path, or an empty text to cancel.
using SaveFileHook = std::function<std::string(const SaveFileRequest& request)>;
SaveFileHook SetSaveFileHook(SaveFileHook hook);
// Runs the dialog through the hook. TRUE with the chosen path in lpstrFile;
// FALSE when cancelled or when the path does not fit nMaxFile (buffer unchanged).
BOOL GetSaveFileName(OPENFILENAME* request);
// The last Save As call's arguments, and the number of calls since the start.
const SaveFileRequest& LastSaveFileRequest();
int SaveFileRequestCount();
// The last message box's caption.
const std::string& LastMessageBoxCaption();

#pragma GCC visibility pop
