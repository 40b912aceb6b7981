#pragma once
// How the response type reads in the response report's title and the
// plugin UI's: "low-pass", "high-pass", "band-pass", "band-stop".
#include <virelance/Design.h>

#include "protocol/FilterCodes.h"

constexpr const char* FilterTypeText(virelance::ResponseType type) {
  const ResponseTypeEntry* entry = FindCode(kAllTypes, static_cast<int32_t>(type));
  return entry != nullptr ? entry->prose : "of no known type";
}
