#pragma once
// A design as the effect module itself reports it: a fresh instance loads
// the preset through its own settings loading, and its dialog's status and
// order and its coefficient file are read back. The design library must
// agree with it.
#include <virelance/Design.h>

#include <string>
#include <vector>

#include "host/effect/CoefficientReader.h"
#include "host/effect/HostedEffect.h"
#include "host/presets/Preset.h"

struct ModuleDesign {
  std::string status;                 // the dialog's status text, "ok" when none is shown
  std::string order;                  // the "Order" field
  std::vector<SectionText> sections;  // the coefficient file
};

// Loads `preset` into `effect` (fresh) and reads its design back; the
// coefficient file is --coeff-file's when the preset names one, else one in
// the effect's private folder.
ModuleDesign DesignInModule(HostedEffect& effect, Preset preset);

// True when the library designed what the module designed; otherwise prints
// why to stderr (the module loaded is then not the one the library was
// built with).
bool AgreesWithModule(const ModuleDesign& design, const virelance::Filter& filter);
