#pragma once
// What the design library is asked to design for a set of control port
// values: the same filter the plugin's module instances design, so a curve
// drawn from it (the inline display, the UI's view) is the response of the
// sections that run.
#include <virelance/Design.h>

#include <optional>

#include "plugkit/Controls.h"

// The design request for these port values at `rate`; nothing when an
// enumeration names no family or type.
std::optional<virelance::Specification> DesignRequestOf(const ControlValues& ports, double rate);
