/*
 * Parses coefficient text line by line, grouping the values by section number and skipping lines
 * that do not fit the pattern.
 */
#include "host/effect/CoefficientReader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<SectionText> ReadCoefficientFile(const std::string& path) {
  std::vector<SectionText> sections;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2 || (line[0] != 'A' && line[0] != 'B')) continue;
    std::istringstream fields(line.substr(1));
    long index = -1;
    std::string value;
    if (!(fields >> index >> value) || index < 0 || index > 100000) continue;
    // Grows to fit the index: "A2 0.5" as the first line makes three sections, the first two
    // empty, which HoldsCoefficients rejects if they stay so.
    if (sections.size() <= static_cast<size_t>(index)) sections.resize(static_cast<size_t>(index) + 1);
    auto& column =
        line[0] == 'A' ? sections[static_cast<size_t>(index)].a : sections[static_cast<size_t>(index)].b;
    column.push_back(value);
  }
  return sections;
}
