#pragma once
// A preset as the design library takes it: the filter the effect designs
// after loading the preset in a host that reports `host.rate`.
#include <virelance/Design.h>

#include "host/effect/HostedEffect.h"
#include "host/presets/Preset.h"

// The typed rate when the preset typed one, else the host's rate.
virelance::Specification LibraryFilterSpec(const Preset& preset, const HostOptions& host);

// The library's design of the preset at the rate `fs` (the rate the module
// designed at): its reason says why a refused design was refused.
virelance::Filter LibraryDesignAt(const Preset& preset, double fs);
