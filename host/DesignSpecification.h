#pragma once
// The design library's view of a preset: the specification the effect
// designs after loading it in a host that reports `host.rate`.
#include <virelance/Design.h>

#include "host/EffectHost.h"
#include "host/Preset.h"

// The typed rate when the preset typed one, else the host's rate.
virelance::Specification DesignSpecification(const Preset& preset, const HostOptions& host);
