#pragma once
#include <string>

#include "design/SectionSet.h"

// Writes the cascade's coefficients as text: for every section s (0 to
// lastSection, as far as both arrays hold it) five lines "A<s> <a[5s+m]> ",
// then the same five-line runs "B<s> <b[5s+m]> " for the numerator; values
// as FormatG, each line ending in CR LF. The file is created or truncated.
// False when it cannot be opened.
bool WriteCoefficientFile(const std::string& path, const SectionSet& sections);
