#pragma once
#include <cstdint>

#include "design/FilterSpec.h"

// The checks of a specification for its response type (codes of
// ResponseCode). Every check is written so that NaN fails it, and all
// checks of the type are applied. A response type outside 1..4 has no
// checks and is valid.
bool ValidateSpec(const FilterSpec& spec, int32_t responseType);
