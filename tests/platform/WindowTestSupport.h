/*
 * Gives the window tests a way to see which messages a window got and a small module to create
 * dialogs from. Windows of the recorder class append what they receive to one shared list and then
 * behave by default; tests clear that list before the step they examine and read it afterwards.
 * The module's two templates are constants, registered on first use. TestDialog makes a dialog
 * from one of them and destroys it when it goes out of scope.
 */
#pragma once
// Fixtures for the window layer's tests: a window class that records the
// messages it receives, and a module with small dialog templates.
#include <array>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct RecordedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message any "Recorder" window receives, in order.
inline std::vector<RecordedMessage>& Recorded() {
  // One list for the whole program, kept until somebody clears it, so entries from setup or an
  // earlier test remain unless a test drops them.
  static std::vector<RecordedMessage> messages;
  return messages;
}

inline LRESULT RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before the default handling, so messages which that handling sends in turn come later
  // in the list.
  Recorded().push_back({window, message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

inline const char* RecorderClass() {
  // The static initialiser registers the class on the first call; later calls just return the
  // name.
  static const bool registered = [] {
    WNDCLASS cls;
    cls.lpfnWndProc = RecorderProc;
    cls.lpszClassName = "Recorder";
    return RegisterClass(&cls) != 0;
  }();
  (void)registered;
  return "Recorder";
}

// Messages of one kind that reached a window.
inline std::vector<RecordedMessage> RecordedOf(HWND window, UINT message) {
  // Hands out copies, so the result stays valid after the shared list is cleared or grows.
  std::vector<RecordedMessage> out;
  for (const auto& m : Recorded())
    if (m.window == window && m.message == message) out.push_back(m);
  return out;
}

// A test module with two templates:
// 100: the size of the property dialog, with one control of every kind.
// 200: a radio group and a default button.
namespace test_templates {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// After the styles come x, y, width and height in dialog units and then the control ID. Tests
// depend on these values: the edit at 36, 49 lands at pixel 54, 80, and the rendering checks
// sample there.
constexpr std::array kItems{
    DialogItemTemplate{"EDIT", "12.5", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 36, 49, 44, 13,
                       10},
    DialogItemTemplate{"COMBOBOX", "", kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 0, 12, 16, 68, 61, 11},
    DialogItemTemplate{"COMBOBOX", "", kChild | CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP, 0, 106, 16, 68, 52,
                       12},
    DialogItemTemplate{"BUTTON", "Path", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 59, 146, 21, 11, 13},
    DialogItemTemplate{"BUTTON", "bypass", kChild | BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 0, 9, 146, 38,
                       10, 14},
    DialogItemTemplate{"BUTTON", "gang", kChild | BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 0, 83, 48, 21,
                       13, 15},
    DialogItemTemplate{"STATIC", "status", kChild | SS_SUNKEN | SS_CENTERIMAGE, 0, 11, 121, 67, 13, 16},
    DialogItemTemplate{"EDIT", "", (kChild | WS_BORDER | WS_TABSTOP) & ~WS_VISIBLE, 0, 352, 145, 28, 13, 17},
    DialogItemTemplate{"EDIT", "", kChild | WS_BORDER | WS_TABSTOP | WS_DISABLED, 0, 136, 121, 40, 13, 18},
    DialogItemTemplate{"BUTTON", "Filter Options", kChild | BS_GROUPBOX, WS_EX_TRANSPARENT, 7, 37, 172, 100,
                       -1},
    DialogItemTemplate{"STATIC", "f1", kChild | SS_LEFT, 0, 16, 50, 11, 14, -1},
};
// WS_GROUP on "A" opens a group that lasts until the next WS_GROUP, so A, B and C exclude one
// another while "Other" stands alone. The hidden default button has ID 1, which is IDOK.
constexpr std::array kRadioItems{
    DialogItemTemplate{"BUTTON", "Close", (kChild | BS_DEFPUSHBUTTON | WS_TABSTOP) & ~WS_VISIBLE, 0, 190, 97,
                       30, 14, 1},
    DialogItemTemplate{"BUTTON", "A", kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 166, 18, 51, 11,
                       21},
    DialogItemTemplate{"BUTTON", "B", kChild | BS_AUTORADIOBUTTON, 0, 166, 29, 51, 11, 22},
    DialogItemTemplate{"BUTTON", "C", kChild | BS_AUTORADIOBUTTON, 0, 166, 40, 51, 11, 23},
    DialogItemTemplate{"BUTTON", "Other", kChild | BS_AUTORADIOBUTTON | WS_GROUP, 0, 166, 51, 51, 11, 24},
};
constexpr std::array kTemplates{
    DialogTemplate{100, "Finestra di dialogo", kDialogStyle, 0, 0, 0, 408, 165, "MS Sans Serif", 8, kItems},
    DialogTemplate{200, "Dialog", kDialogStyle, 0, 0, 0, 227, 118, "MS Shell Dlg", 8, kRadioItems},
};
// Registration gets the address of this object, so it has static lifetime.
inline const ModuleResources kResources{kTemplates, {}};
}  // namespace test_templates

inline HINSTANCE TestModule() {
  // Registers once, on the first call, and hands out the same handle afterwards.
  static HINSTANCE module = RegisterModuleResources("platform-tests", &test_templates::kResources);
  return module;
}

// A dialog of the test module, destroyed at the end of the test.
struct TestDialog {
  explicit TestDialog(int32_t id, DLGPROC proc = nullptr, LPARAM param = 0)
      : window(CreateDialogParam(TestModule(), id, nullptr, proc, param)) {}
  ~TestDialog() { DestroyWindow(window); }
  // A copy would destroy the same window a second time.
  TestDialog(const TestDialog&) = delete;
  TestDialog& operator=(const TestDialog&) = delete;
  HWND item(int id) const { return GetDlgItem(window, id); }
  HWND window;
};

inline std::string TextOf(HWND window) {
  // Holds 255 characters and the terminating zero; longer text comes back cut off.
  char buffer[256];
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}
