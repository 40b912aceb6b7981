#include "host/ModuleDesign.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/DialogReader.h"
#include "host/SpecOptions.h"
#include "platform/Platform.h"

ModuleDesign DesignInModule(EffectHost& effect, Preset preset) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("tarvex-coefficients-" + std::to_string(::getpid()) + ".txt");
  struct Remove {
    std::filesystem::path path;
    ~Remove() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  } removeLater{file};

  // The load designs before it sets the path and the "save coeffs" box, so
  // the box is left unchecked and then checked as a user would: that writes
  // the current coefficients at once.
  preset.saveCoeffs = 0;
  preset.SetPath(file.string());
  LoadPreset(effect, preset);
  const HWND dialog = effect.Window();
  ShowWindow(dialog, SW_SHOW);
  SimulateClickControl(GetDlgItem(dialog, DialogControl::SaveCoeffs));
  return {DesignStatus(dialog), ControlText(dialog, DialogControl::Order), ReadCoefficientFile(file.string())};
}

bool AgreesWithModule(const ModuleDesign& design, const virelance::Filter& filter) {
  const bool agrees = design.status == virelance::StatusText(filter.status) &&
                      (filter.status != virelance::Status::Ok || design.order == std::to_string(filter.order));
  if (!agrees)
    std::fprintf(stderr,
                 "tarvex-host: the module reports %s (order %s) but the design library %s (order %d); "
                 "is --module the module this host was built with?\n",
                 design.status.c_str(), design.order.c_str(), virelance::StatusText(filter.status), filter.order);
  return agrees;
}
