#pragma once
#include <cstdint>
#include <optional>

#include "design/FilterSpec.h"
#include "design/Refusal.h"

// The checks of a specification for its response type (codes of
// ResponseCode). Every check is written so that NaN fails it, and all
// checks of the type are applied. A response type outside 1..4 has no
// checks and is valid.
bool ValidateSpec(const FilterSpec& spec, int32_t responseType);

// The first rule the specification breaks, as a refusal naming the
// parameter, its value and the rule; nothing when it is valid.
std::optional<Refusal> FindInvalidParameter(const FilterSpec& spec, int32_t responseType);
