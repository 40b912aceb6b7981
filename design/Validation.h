#pragma once
#include <cstdint>
#include <optional>

#include "design/FilterSpec.h"
#include "design/Refusal.h"
#include "design/SpecRules.h"

// The outcome of ValidateSpec: the first rule the specification breaks, or
// SpecRule::None. True when the specification is valid.
struct SpecValidity {
  SpecRule broken = SpecRule::None;
  explicit operator bool() const { return broken == SpecRule::None; }
};

// The checks of a specification for its response type (codes of
// ResponseCode), in the order RulesOf lists them. Every check is written so
// that NaN fails it. A response type outside 1..4 has no checks and is
// valid.
SpecValidity ValidateSpec(const FilterSpec& spec, int32_t responseType);

// The refusal a broken rule gives: the parameter it is about, its value and
// what the rule asks, e.g. "f3 = 0 Hz must be above 0 Hz".
Refusal RuleRefusal(SpecRule rule, const FilterSpec& spec);

// The first rule the specification breaks, as its refusal; nothing when it
// is valid.
std::optional<Refusal> FindInvalidParameter(const FilterSpec& spec, int32_t responseType);
