/*
 * Builds the whole listing in memory, the A lines of all written sections before the B lines, and
 * hands it to WriteTextFile in one call.
 */
#include "response/CoefficientFile.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "response/NumberFormat.h"
#include "response/TextFile.h"

namespace {

void AppendBlock(std::string& text, char letter, const std::vector<double>& taps, size_t sections) {
  for (size_t s = 0; s < sections; ++s) {
    for (size_t m = 0; m < 5; ++m) {
      text += letter;
      text += std::to_string(s);
      text += ' ';
      text += FormatG(taps[5 * s + m]);
      text += " \n";
    }
  }
}

}  // namespace

bool WriteCoefficientFile(const std::string& path, const SectionSet& sections) {
  // Counts whole sections present in both arrays: 12 and 10 values give 2, even if lastSection is
  // 4. A negative lastSection yields empty text.
  const size_t stored = std::min(sections.a.size(), sections.b.size()) / 5;
  const size_t wanted = sections.lastSection < 0 ? 0 : static_cast<size_t>(sections.lastSection) + 1;
  const size_t count = std::min(wanted, stored);
  std::string text;
  AppendBlock(text, 'A', sections.a, count);
  AppendBlock(text, 'B', sections.b, count);
  return WriteTextFile(path, text);
}
