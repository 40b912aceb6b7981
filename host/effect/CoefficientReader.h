#pragma once
// Reads the coefficient file the effect writes: lines "A<s> <value> " for the
// denominators, then "B<s> <value> " for the numerators, five per section.
#include <string>
#include <vector>

struct SectionText {
  std::vector<std::string> a;  // a0..a4 as written
  std::vector<std::string> b;  // b0..b4 as written
};

// The sections in file order; empty when the file is missing or empty.
std::vector<SectionText> ReadCoefficientFile(const std::string& path);
