/*
 * Obtains a filter design from the effect module itself, by loading a preset into an instance and
 * reading back its dialog and the coefficient file it writes, and checks its status and order, but
 * not its coefficients, against the design library's filter.
 */
#include "host/effect/ModuleDesign.h"

#include "host/cli/Diagnostics.h"
#include "hostkit/DialogReader.h"
#include "host/cli/SpecOptions.h"

ModuleDesign DesignInModule(HostedEffect& effect, Preset preset) {
  // The coefficients come from the file the effect writes: the one the user
  // named with --coeff-file, or one in the effect's private folder.
  const std::string file =
      preset.saveCoeffs != 0 ? preset.PathText() : effect.Folder().File("coefficients.txt");
  // Switched on in this by-value copy whatever the preset said, because the sections can only be
  // read from a written file.
  preset.saveCoeffs = 1;
  preset.SetPath(file);
  const std::string written = LoadPreset(effect, preset);
  const HWND dialog = effect.Window();
  return {DialogStatusText(dialog), ControlText(dialog, DialogControl::Order), ReadCoefficientFile(written)};
}

bool AgreesWithModule(const ModuleDesign& design, const virelance::Filter& filter) {
  // The order counts only when the library's status is Ok; a refused design agrees on status
  // alone, whatever the Order field shows.
  const bool agrees =
      design.status == virelance::StatusText(filter.status) &&
      (filter.status != virelance::Status::Ok || design.order == std::to_string(filter.order));
  if (!agrees)
    PrintError("the module reports " + design.status + " (order " + design.order +
               ") but the design library " + virelance::StatusText(filter.status) + " (order " +
               std::to_string(filter.order) + "); is --module the module this host was built with?");
  return agrees;
}
