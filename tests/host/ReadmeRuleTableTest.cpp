// The README's table of edge roles and rules is the one `tarvex-host --help`
// prints (whose rules are the ones validation applies), written as Markdown:
// neither can change without the other.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostProgram.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text after `label` in a line of the help's table, which starts with
// the type's name or its indent: "  lowpass: f1, f2 = X" gives X for "f1, f2 = ".
std::string After(const std::string& line, const std::string& label) {
  const size_t at = line.find(label);
  return at == std::string::npos ? "<" + label + "missing in: " + line + ">" : line.substr(at + label.size());
}

// The help's table ("Edge frequencies ..." to "Every type needs ...") as the
// README writes it.
std::string MarkdownOf(const std::string& help) {
  const std::vector<std::string> lines = Lines(help);
  size_t i = 0;
  while (i < lines.size() && lines[i].rfind("Edge frequencies", 0) != 0) ++i;
  if (i == lines.size()) return "<no table of edge frequencies in the help>";
  std::string md = lines[i++] + "\n\n| type | f1, f2 | f3, f4 | needs |\n|---|---|---|---|\n";
  for (; i + 2 < lines.size() && lines[i].rfind("  ", 0) == 0; i += 3) {
    const std::string& first = lines[i];
    const std::string name = first.substr(2, first.find(':') - 2);
    md += "| " + name + " | " + After(first, "f1, f2 = ") + " | " + After(lines[i + 1], "f3, f4 = ") + " | " +
          After(lines[i + 2], "needs ") + " |\n";
  }
  if (i < lines.size()) md += "\n" + lines[i] + "\n";
  return md;
}

TEST(ReadmeRuleTable, IsTheHelpsTable) {
  const auto help = RunHost("--help");
  ASSERT_EQ(help.status, 0) << help.output;
  const std::string table = MarkdownOf(help.output);
  ASSERT_NE(table.find("| bandstop | "), std::string::npos) << table;
  ASSERT_NE(table.find("\nEvery type needs "), std::string::npos) << table;
  std::ifstream file(VIRELANCE_SOURCE_DIR "/README.md");
  ASSERT_TRUE(file) << "README.md not found";
  std::stringstream readme;
  readme << file.rdbuf();
  EXPECT_NE(readme.str().find(table), std::string::npos) << "README.md should hold, verbatim:\n" << table;
}

}  // namespace
