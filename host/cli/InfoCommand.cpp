// tarvex-host info: what the module says about itself and the default
// specification its dialog shows.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "hostkit/DialogReader.h"
#include "host/effect/HostedEffect.h"

namespace {

const char* DirectionName(uint8_t flag) { return flag == 1 ? "input" : "output"; }

void PrintPin(const HostedEffect& effect, int32_t index, int32_t direction) {
  PinDescriptor descriptor{};
  const std::string name = effect.PinName(index, direction);
  const int32_t result = effect.PinFormat(index, direction, descriptor);
  std::printf("  %-6s %d  %-10s format %d, %s, %d samples (capacity %d), result %d\n",
              direction == 0 ? "input" : "output", index, name.c_str(), descriptor.format,
              DirectionName(descriptor.direction), descriptor.count, descriptor.capacity, result);
}

std::string TextOrEmpty(const std::string& text) { return text.empty() ? "(empty)" : text; }

int RunInfo(const CommonOptions& common) {
  const ModuleLibrary module(common.modulePath);
  RequireLoaded(module);
  char name[16] = {};
  int32_t infoCode = 0;
  EffectInfo info = {0, 0, 0, 0, 0};
  module.GetInfoEffect()(name, &infoCode, info);
  std::printf("module     %s\n", module.Path().c_str());
  std::printf("name       %s\n", name);
  std::printf("info code  %d\n", infoCode);
  std::printf("pins       %d input, %d outputs\n", info[0], info[1]);

  const HostedEffect effect(module, common.host);
  std::printf("host       %d Hz, %d samples per block\n", common.host.rate, common.host.block);
  for (int32_t i = 0; i < info[0]; ++i) PrintPin(effect, i, 0);
  for (int32_t i = 0; i < info[1]; ++i) PrintPin(effect, i, 1);

  const HWND dialog = effect.Window();
  using namespace DialogControl;
  std::printf("default specification (as the dialog shows it)\n");
  std::printf("  family     %s\n", SelectedListText(dialog, Family).c_str());
  std::printf("  type       %s\n", SelectedListText(dialog, Response).c_str());
  std::printf("  f1         %s\n", TextOrEmpty(ControlText(dialog, F1)).c_str());
  std::printf("  f2         %s\n", TextOrEmpty(ControlText(dialog, F2)).c_str());
  std::printf("  f3         %s\n", TextOrEmpty(ControlText(dialog, F3)).c_str());
  std::printf("  f4         %s\n", TextOrEmpty(ControlText(dialog, F4)).c_str());
  std::printf("  Apass      %s dB\n", ControlText(dialog, Apass).c_str());
  std::printf("  Astop      %s dB\n", ControlText(dialog, Astop).c_str());
  std::printf("  fs         %s Hz%s\n", ControlText(dialog, Fs).c_str(),
              IsChecked(dialog, HostRate) ? " (Tarvex fs)" : "");
  std::printf("  order      %s\n", ControlText(dialog, Order).c_str());
  std::printf("  status     %s\n", DialogStatusText(dialog).c_str());
  return ReportHostErrors(effect) ? ExitStatus::kOk : ExitStatus::kHostProtocol;
}

}  // namespace

Command AddInfoCommand(CLI::App& app, CommonOptions& common) {
  CLI::App* command =
      app.add_subcommand(kInfoCommand, "Print the module's name, pins and default specification");
  AddCommonOptions(*command, common, RateOption::HostRate);
  return {command, [&common] { return RunInfo(common); }};
}
