#pragma once
// The design library's specification for a set of control port values: what
// the plugin's module instances design, so a curve drawn from it (the inline
// display, the UI's view) is the response of the sections that run.
#include <virelance/Design.h>

#include <optional>

#include "plugkit/Controls.h"

// The specification the plugin designs for these port values at `rate`;
// nothing when an enumeration names no family or type.
std::optional<virelance::Specification> SpecificationOf(const ControlValues& ports, double rate);
