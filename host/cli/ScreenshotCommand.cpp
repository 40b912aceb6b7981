// tarvex-host screenshot: renders the effect's dialog (or its family
// chooser), frame and caption included, to a PNG after a short list of user
// actions performed through the platform's simulated input.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "hostkit/DialogReader.h"
#include "host/cli/LowerCase.h"
#include "host/cli/SpecOptions.h"
#include "platform/Platform.h"
#include "protocol/FilterCodes.h"

namespace {

struct ScreenshotOptions {
  std::string out;
  std::string window = "dialog";
  bool view = false;
  SpecOptions spec;
  std::vector<std::string> sets, selects, clicks, wheels;
  CLI::Option* set = nullptr;
  CLI::Option* select = nullptr;
  CLI::Option* click = nullptr;
  CLI::Option* wheel = nullptr;
};

const std::map<std::string, int> kFields = {{"f1", DialogControl::F1},       {"f2", DialogControl::F2},
                                            {"f3", DialogControl::F3},       {"f4", DialogControl::F4},
                                            {"apass", DialogControl::Apass}, {"astop", DialogControl::Astop},
                                            {"fs", DialogControl::Fs}};

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : LowerCase(text))
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}

// The list text of a command-line name ("cheby1": "Chebyshev I"), or the
// name itself.
std::string ListTextOfName(const std::string& value) {
  if (const FamilyEntry* family = FindCommandName(kAllFamilies, Squeezed(value))) return family->displayName;
  if (const ResponseTypeEntry* type = FindCommandName(kAllTypes, Squeezed(value))) return type->displayName;
  return value;
}

bool SplitAssignment(const std::string& action, std::string& name, std::string& value) {
  const auto at = action.find('=');
  if (at == std::string::npos || at == 0) return false;
  name = LowerCase(action.substr(0, at));
  value = action.substr(at + 1);
  return true;
}

int Fail(const std::string& message) {
  PrintError(message);
  return ExitStatus::kUsage;
}

// Types a value into a number field and commits it with Return.
bool SetField(HWND dialog, const std::string& action) {
  std::string name, value;
  if (!SplitAssignment(action, name, value) || !kFields.count(name)) return false;
  const HWND field = GetDlgItem(dialog, kFields.at(name));
  SimulateClickControl(field);
  SimulateTyping(value.c_str());
  SimulateKey(VK_RETURN, '\r');
  return true;
}

// Chooses the entry of the family or type list whose text matches.
bool SelectEntry(HWND dialog, const std::string& action) {
  std::string name, value;
  if (!SplitAssignment(action, name, value)) return false;
  const int id = name == "family" ? DialogControl::Family : name == "type" ? DialogControl::Response : 0;
  if (id == 0) return false;
  const HWND list = GetDlgItem(dialog, id);
  const auto count = SendMessage(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[128] = {};
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (Squeezed(text) == Squeezed(value) || Squeezed(text) == Squeezed(ListTextOfName(value))) {
      SimulateSelectItem(list, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// Clicks the visible button whose caption matches, in the dialog or the chooser.
bool ClickButton(HWND dialog, const std::string& caption) {
  for (HWND window : {dialog, FindWindow(nullptr, "Dialog")}) {
    if (window == nullptr || !IsWindowVisible(window)) continue;
    if (const HWND button = FindChildByText(window, caption.c_str()); button != nullptr) {
      SimulateClickControl(button);
      return true;
    }
  }
  return false;
}

// Turns the mouse wheel over a field: "astop=+1" is one notch away from the user.
bool TurnWheel(HWND dialog, const std::string& action) {
  std::string name, value;
  if (!SplitAssignment(action, name, value) || !kFields.count(name)) return false;
  char* end = nullptr;
  const long notches = std::strtol(value.c_str(), &end, 10);
  if (end == value.c_str() || *end != '\0' || notches < -100 || notches > 100) return false;
  const HWND field = GetDlgItem(dialog, kFields.at(name));
  SimulateClickControl(field);
  SimulateWheel(field, static_cast<int>(notches * 120));
  return true;
}

// Performs the actions in the order they were given on the command line;
// returns the one that could not be performed, or nothing.
std::string PerformActions(HWND dialog, const ScreenshotOptions& options, CLI::App& command) {
  // The chooser is opened first when it is the window to render, so the
  // actions can click its buttons.
  if (options.window == "chooser") ClickButton(dialog, "?");
  std::map<const CLI::Option*, size_t> taken;
  for (const CLI::Option* option : command.parse_order()) {
    const auto& values = option->results();
    if (option != options.set && option != options.select && option != options.click &&
        option != options.wheel)
      continue;
    const std::string& action = values.at(taken[option]++);
    bool ok = false;
    if (option == options.set) ok = SetField(dialog, action);
    if (option == options.select) ok = SelectEntry(dialog, action);
    if (option == options.click) ok = ClickButton(dialog, action);
    if (option == options.wheel) ok = TurnWheel(dialog, action);
    if (!ok) return option->get_name() + " " + action;
  }
  if (options.view) ClickButton(dialog, "View");
  return {};
}

int RunScreenshot(const CommonOptions& common, const ScreenshotOptions& options, CLI::App& command) {
  const ModuleLibrary module(common.modulePath);
  RequireLoaded(module);
  HostedEffect hosted(module, common.host);
  LoadCommandLineSpec(hosted, options.spec);
  const HWND dialog = hosted.Window();
  ShowWindow(dialog, SW_SHOW);

  // The user's actions may redesign and so write the effect's side files:
  // they run in its folder.
  const std::string failed =
      hosted.InFolder([&](HostedEffect&) { return PerformActions(dialog, options, command); });
  if (!failed.empty()) return Fail("cannot perform " + failed);

  HWND target = dialog;
  if (options.window == "chooser") {
    target = FindWindow(nullptr, "Dialog");
    if (target == nullptr || !IsWindowVisible(target)) return Fail("the family chooser did not open");
  }
  if (!RenderWindowToPng(target, options.out.c_str())) return Fail("cannot write " + options.out);
  std::printf("%s: %s, status %s\n", options.out.c_str(), options.window.c_str(),
              DialogStatusText(dialog).c_str());
  return ReportHostErrors(hosted) ? ExitStatus::kOk : ExitStatus::kHostProtocol;
}

}  // namespace

Command AddScreenshotCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<ScreenshotOptions>();
  CLI::App* command =
      app.add_subcommand(kScreenshotCommand, "Render the effect's dialog to PNG after some user actions");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_option("--out", options->out, "PNG file to write")->required();
  command->add_option("--window", options->window, "Window to render")
      ->check(CLI::IsMember({"dialog", "chooser"}))
      ->capture_default_str();
  command->add_flag("--view", options->view, "Show the plot area (clicks \"View\")");
  options->set =
      command->add_option("--set", options->sets, "Type a value into a field and press Return, e.g. f1=1500");
  options->select = command->add_option("--select", options->selects,
                                        "Choose a list entry, e.g. family=Elliptic, type=BandPass");
  options->click =
      command->add_option("--click", options->clicks, "Click a button by its caption, e.g. View, ?, bypass");
  options->wheel = command->add_option("--wheel", options->wheels,
                                       "Turn the wheel over a field by notches, e.g. astop=+1");
  for (CLI::Option* o : {options->set, options->select, options->click, options->wheel})
    o->allow_extra_args(false);
  return {command, [&common, options, command] { return RunScreenshot(common, *options, *command); }};
}
