#pragma once
// The plugin's UI: the module's own property dialog, live in the host's
// window. The UI loads an instance of the module of its own (used only for
// its dialog, created on the UI thread) and keeps dialog and input
// parameters in step both ways:
//  - an edit the user completes in the dialog (a committed field, a list
//    choice, a box, a gang, a wheel step) is written to each parameter it
//    changed, once;
//  - a parameter's value from the host (automation, another UI, a preset) is
//    loaded into the dialog through the module's own settings loading, and
//    is not written back.
// The dialog designs the same specification as the plugin, so its status
// text and order show what the plugin's status and order outputs report.
//
// Threads: everything runs on the host's UI thread; the X connection is that
// thread's own, shared by every UI the host opens on it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/HostService.h"
#include "hostkit/ModuleLibrary.h"
#include "hostkit/SettingsRecord.h"
#include "plugkit/ParameterSync.h"
#include "platform/Display.h"
#include "platform/Types.h"

// What the host gives the UI.
struct UiHost {
  std::string bundlePath;
  NativeWindow parent = 0;  // 0: the dialog is a top-level window of its own
  double sampleRate = 48000.0;
  // Called with (parameter, value) for every input parameter the user
  // changed.
  std::function<void(Parameter, float)> writeParameter;
  // Called with the dialog's new size (it changes with "View"); may be empty.
  std::function<void(int, int)> resize;
};

class DialogUi {
 public:
  // Null, with the reason in `error`, when there is no display or the
  // module cannot be loaded.
  static std::unique_ptr<DialogUi> Create(UiHost host, std::string& error);
  ~DialogUi();
  DialogUi(const DialogUi&) = delete;
  DialogUi& operator=(const DialogUi&) = delete;

  // The X window that shows the dialog (the UI's widget).
  NativeWindow Widget() const;
  // A parameter's value from the host; loaded at the next Idle.
  void ParameterEvent(Parameter parameter, float value);
  // Loads what the host sent, handles the display's events, writes the
  // completed edits and follows the dialog's size. 1 when the user closed
  // the UI (the close box of a dialog without a parent), else 0.
  int Idle();

  HWND Dialog() const { return dialog_; }

 private:
  explicit DialogUi(UiHost host);
  std::optional<SettingsRecord> Read();
  void Load(SettingsRecord record);
  void LoadPending();
  void WriteEdits();
  void FollowSize();
  // "save coeffs" ticked with no file chosen yet: asks where the file goes,
  // from the user's home folder.
  void ChooseCoefficientFile();

  UiHost host_;
  bool connected_ = false;
  std::unique_ptr<ModuleLibrary> library_;
  HostService service_;
  EffectPointer effect_;
  HWND dialog_ = nullptr;
  std::vector<HWND> otherWindows_;  // the effect's other windows (the family chooser)
  EditedParameters known_{};        // the parameters' values as the host last has them
  std::optional<EditedParameters> pending_;
  std::array<bool, EditedParameters::kCount> pendingParameters_{};
  int width_ = 0, height_ = 0;
};
