// tarvex-host show: the effect's property dialog as a live window on the
// X display, until the user closes it. The final settings can be saved as a
// preset and the final specification printed.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "hostkit/DialogReader.h"
#include "host/batch/OutputFile.h"
#include "host/cli/SpecOptions.h"
#include "platform/Display.h"
#include "platform/Platform.h"

namespace {

struct ShowOptions {
  SpecOptions spec;
  std::string savePreset;
  bool print = false;
};

// The display connection of the calling thread, for the command's lifetime.
class DisplayUse {
 public:
  DisplayUse() : connected_(ConnectDisplay(nullptr)) {}
  ~DisplayUse() {
    if (connected_) DisconnectDisplay();
  }
  DisplayUse(const DisplayUse&) = delete;
  DisplayUse& operator=(const DisplayUse&) = delete;
  bool Connected() const { return connected_; }

 private:
  bool connected_;
};

// The module's own file name for the coefficient file, in the current folder.
std::string ProposedCoefficientPath(const Preset& fresh) {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return (here / std::filesystem::path(fresh.PathText()).filename()).string();
}

void PrintSpecification(const Preset& p, HWND dialog) {
  std::printf("family   %s\n", FamilyName(p.family));
  std::printf("type     %s\n", ResponseTypeName(p.responseType));
  std::printf("f1       %g Hz\n", p.f1);
  std::printf("f2       %g Hz\n", p.f2);
  std::printf("f3       %g Hz\n", p.f3);
  std::printf("f4       %g Hz\n", p.f4);
  std::printf("apass    %g dB\n", p.apass);
  std::printf("astop    %g dB\n", p.astop);
  if (p.hostRate != 0)
    std::printf("rate     %s Hz (the host's)\n", ControlText(dialog, DialogControl::Fs).c_str());
  else
    std::printf("rate     %g Hz (typed)\n", p.fs);
  std::printf("bypass   %d\n", p.bypass);
  std::printf("order    %s\n", ControlText(dialog, DialogControl::Order).c_str());
  std::printf("status   %s\n", DialogStatusText(dialog).c_str());
}

int RunShow(const CommonOptions& common, const ShowOptions& options) {
  const DisplayUse display;
  if (!display.Connected()) {
    PrintError(std::string("show needs an X display (") + DisplayError() + ")");
    return ExitStatus::kUsage;
  }
  const ModuleLibrary module(common.modulePath);
  RequireLoaded(module);
  HostedEffect hosted(module, common.host);
  // The user asks for the coefficient file in the dialog ("save coeffs",
  // "Path"). Its default name is proposed in the current folder, where the
  // user started show, not in the instance's private folder, which goes when
  // show ends and would take the file with it.
  const std::string proposedPath = ProposedCoefficientPath(DefaultPreset(hosted));
  Preset start = ResolvePreset(options.spec, hosted);
  if (!start.saveCoeffs) start.SetPath(proposedPath);
  LoadPreset(hosted, start);
  const HWND dialog = hosted.Window();
  ShowWindow(dialog, SW_SHOW);
  ProcessDisplayEvents();
  // The effect's other windows (the family chooser) are dialogs of its editor.
  for (HWND window = GetNextThreadTopLevel(nullptr); window != nullptr;
       window = GetNextThreadTopLevel(window))
    if (window != dialog) SetNativeTransientFor(window, GetNativeWindow(dialog));

  // Closing the dialog (its close box) hides it: that ends the session.
  MSG msg;
  while (IsWindowVisible(dialog) && GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }

  hosted.SaveSettings();
  std::string error;
  const auto preset = DecodePreset(hosted.Stream(), error);
  if (!preset) {
    PrintError("the effect's settings do not decode: " + error);
    return ExitStatus::kFailure;
  }
  if (!options.savePreset.empty()) {
    // The proposed default path is the user's folder, not a choice: a preset
    // keeps a path only when the user chose one or asked for the file.
    Preset saved = *preset;
    if (!saved.saveCoeffs && saved.PathText() == proposedPath) saved.SetPath("");
    const auto bytes = EncodePreset(saved);
    WriteWholeFile(options.savePreset, bytes);
    std::printf("%s: %zu bytes\n", options.savePreset.c_str(), bytes.size());
  }
  if (options.print) PrintSpecification(*preset, dialog);
  return ReportHostErrors(hosted) ? ExitStatus::kOk : ExitStatus::kHostProtocol;
}

}  // namespace

Command AddShowCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<ShowOptions>();
  CLI::App* command =
      app.add_subcommand(kShowCommand, "Open the effect's dialog live on the X display until it is closed");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_option("--save-preset", options->savePreset,
                      "Preset file (.vrl) to write with the final settings");
  command->add_flag("--print", options->print, "Print the final specification, order and status");
  return {command, [&common, options] { return RunShow(common, *options); }};
}
