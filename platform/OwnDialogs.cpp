/*
 * Builds the message box and the Save As dialog from constant templates and runs each as a modal
 * loop on the calling thread. The two public functions put a state struct on their stack, pass its
 * address to CreateDialogParam and block in RunModal until the dialog ends or the thread is told
 * to quit. The procedures receive that address with WM_INITDIALOG and keep what later commands
 * need in the dialog's DWLP_USER slot. Save As hands the path back through its state, and opens
 * the message box over itself to confirm an overwrite.
 */
#include "platform/OwnDialogs.h"

#include <array>
#include <sys/stat.h>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/WindowStyles.h"

namespace {

constexpr int32_t kSaveAsTemplate = 1, kMessageBoxTemplate = 2;
constexpr int32_t kPathField = 100, kMessageText = 101, kNoId = -1;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Without WS_VISIBLE the dialog starts hidden, so its caption and fields are filled in before
// RunModal shows it.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr std::array kSaveAsItems{
    DialogItemTemplate{"STATIC", "File name:", kChild | SS_LEFT, 0, 7, 9, 60, 8, kNoId},
    DialogItemTemplate{"EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 20, 226, 13,
                       kPathField},
    DialogItemTemplate{"BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 129, 41, 50, 14, IDOK},
    DialogItemTemplate{"BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 183, 41, 50, 14, IDCANCEL},
};
constexpr std::array kMessageBoxItems{
    DialogItemTemplate{"STATIC", "", kChild | SS_LEFT, 0, 10, 10, 200, 26, kMessageText},
    DialogItemTemplate{"BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 58, 40, 50, 14, IDOK},
    DialogItemTemplate{"BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 112, 40, 50, 14, IDCANCEL},
};
// Each template holds a span into one of the item arrays above, and the registered module keeps a
// span over this array, so all three need static storage.
constexpr std::array kTemplates{
    DialogTemplate{kSaveAsTemplate, "Save As", kDialogStyle, 0, 0, 0, 240, 62, "MS Shell Dlg", 8,
                   kSaveAsItems},
    DialogTemplate{kMessageBoxTemplate, "", kDialogStyle, 0, 0, 0, 220, 60, "MS Shell Dlg", 8,
                   kMessageBoxItems},
};

// The platform's resources, announced once, for the life of the process.
HINSTANCE OwnResources() {
  static const ModuleResources resources{kTemplates, {}};
  static const HINSTANCE module = RegisterModuleResources("tvplatform", &resources);
  return module;
}

std::string WindowText(HWND window) {
  std::array<char, 4096> text{};
  GetWindowText(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Shows the dialog and runs the thread's messages until it ends; the owner
// takes no input meanwhile. The dialog is destroyed afterwards.
INT_PTR RunModal(HWND dialog, HWND owner) {
  // An owner that was already disabled stays disabled afterwards, which matters when modal dialogs
  // nest over one owner.
  const bool reenable = owner != nullptr && IsWindowEnabled(owner) != FALSE;
  if (reenable) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  MSG msg{};
  bool quit = false;
  // Apart from a quit message, visibility is the loop's only end signal, so it relies on EndDialog
  // hiding the dialog.
  while (IsWindowVisible(dialog) != FALSE) {
    if (GetMessage(&msg, nullptr, 0, 0) == FALSE) {
      quit = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  const INT_PTR result = quit ? IDCANCEL : GetDialogResult(dialog);
  if (reenable) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));  // the caller's loop ends too
  return result;
}

struct MessageBoxState {
  const char* text;
  UINT type;
};

// The low four bits select the button set and the rest is ignored: 0x24 is masked to 4, which is
// MB_YESNO in the Windows API.
bool HasYesNo(UINT type) { return (type & 0xF) == MB_YESNO; }
// True when the second button is shown, as Cancel or as No; any other button set gets a lone OK.
bool HasCancel(UINT type) { return (type & 0xF) == MB_OKCANCEL || HasYesNo(type); }

INT_PTR MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* state = reinterpret_cast<const MessageBoxState*>(lParam);
    SetDlgItemText(dialog, kMessageText, state->text);
    SetWindowLongPtr(dialog, DWLP_USER, static_cast<LONG_PTR>(state->type));
    if (HasYesNo(state->type)) {
      SetDlgItemText(dialog, IDOK, "Yes");
      SetDlgItemText(dialog, IDCANCEL, "No");
    }
    if (!HasCancel(state->type)) ShowWindow(GetDlgItem(dialog, IDCANCEL), SW_HIDE);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    const auto type = static_cast<UINT>(GetWindowLongPtr(dialog, DWLP_USER));
    // With a lone OK, IDCANCEL counts as agreement: MB_OK gives IDOK, while the same command gives
    // IDNO for MB_YESNO and IDCANCEL for MB_OKCANCEL.
    const bool yes = LOWORD(wParam) == IDOK || !HasCancel(type);
    EndDialog(dialog, HasYesNo(type) ? (yes ? IDYES : IDNO) : (yes ? IDOK : IDCANCEL));
    return TRUE;
  }
  return FALSE;
}

struct SaveAsState {
  const SaveFileRequest* request;
  std::string folder;
  std::string chosen;
};

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// The folder a request names: its initial folder, or the folder of the
// file path it gives there.
std::string FolderOf(const std::string& initial) {
  // Tested first, or an existing folder "/home/a" would be cut to its parent "/home"; a file path
  // "/home/a/x.txt" gives "/home/a".
  if (IsDirectory(initial)) return initial;
  const size_t slash = initial.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : initial.substr(0, slash);
}

// Adds a slash only where one is needed: "/data" and "/data/" both turn "x.txt" into
// "/data/x.txt". An empty name stays empty, which lets SaveAsProc refuse it, and an absolute name
// ignores the folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

INT_PTR SaveAsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* state = reinterpret_cast<SaveAsState*>(lParam);
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    if (!state->request->title.empty()) SetWindowText(dialog, state->request->title.c_str());
    const HWND field = GetDlgItem(dialog, kPathField);
    SetWindowText(field, InFolder(state->folder, state->request->initialFile).c_str());
    SendMessage(field, EM_SETSEL, 0, -1);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto* state = reinterpret_cast<SaveAsState*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (LOWORD(wParam) != IDOK || state == nullptr) return FALSE;
  const std::string path = InFolder(state->folder, WindowText(GetDlgItem(dialog, kPathField)));
  if (path.empty() || IsDirectory(path)) return TRUE;  // nothing to save to yet
  // The prompt is owned by this dialog, which RunModal disables meanwhile. Any answer but IDYES
  // returns with the dialog still open, so the user can pick another name.
  if ((state->request->flags & OFN_OVERWRITEPROMPT) != 0 && Exists(path) &&
      RunOwnMessageBox(dialog, (path + " already exists. Do you want to replace it?").c_str(),
                       state->request->title.empty() ? "Save As" : state->request->title.c_str(),
                       MB_YESNO) != IDYES)
    return TRUE;
  state->chosen = path;
  EndDialog(dialog, IDOK);
  return TRUE;
}

}  // namespace

int RunOwnMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxState state{text, type};
  const HWND dialog = CreateDialogParam(OwnResources(), kMessageBoxTemplate, owner, MessageBoxProc,
                                        reinterpret_cast<LPARAM>(&state));
  // This is the result for MB_YESNO too; the overwrite prompt takes it as a refusal, since it is
  // not IDYES.
  if (dialog == nullptr) return IDCANCEL;
  SetWindowText(dialog, caption);
  return static_cast<int>(RunModal(dialog, owner));
}

std::string RunOwnSaveAs(const SaveFileRequest& request) {
  SaveAsState state{&request, FolderOf(request.initialDir), {}};
  const HWND dialog = CreateDialogParam(OwnResources(), kSaveAsTemplate, request.owner, SaveAsProc,
                                        reinterpret_cast<LPARAM>(&state));
  if (dialog == nullptr) return {};
  return RunModal(dialog, request.owner) == IDOK ? state.chosen : std::string();
}
