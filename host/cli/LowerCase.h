#pragma once
// ASCII lower case, for matching what users type (option values, file
// name extensions) without regard to case.
#include <algorithm>
#include <cctype>
#include <string>

inline std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
