// The library exports exactly the functions its public headers declare:
// every declaration there carries VIRELANCE_DESIGN_API, every one of them
// is exported under the library's symbol version, and nothing else is. A
// public function added without the macro, or an internal one given it,
// fails here before a program fails to link or binds to an internal name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kApiMacro = "VIRELANCE_DESIGN_API";
constexpr const char* kVersionNode = "VIRELANCE_DESIGN_0";

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A header's text without comments and preprocessor lines.
std::string Code(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string text = whole.str();
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i);
      if (i != std::string::npos) i += 2;
    } else if (text[i] == '#' && (i == 0 || text[i - 1] == '\n')) {
      i = text.find('\n', i);
    } else {
      out += text[i++];
    }
    if (i == std::string::npos) break;
  }
  return out;
}

// The name a declaration declares: the word before its parameter list
// ("Design", "~Processor", "operator=").
std::string DeclaredName(const std::string& statement) {
  const std::string head = Trimmed(statement.substr(0, statement.find('(')));
  const size_t op = head.rfind("operator");
  if (op != std::string::npos) return head.substr(op);
  size_t start = head.size();
  while (start > 0 && (std::isalnum(static_cast<unsigned char>(head[start - 1])) || head[start - 1] == '_' ||
                       head[start - 1] == '~'))
    --start;
  return head.substr(start);
}

struct Declarations {
  std::set<std::string> names;            // qualified: "virelance::Processor::Reset"
  std::vector<std::string> withoutMacro;  // declarations the macro is missing from
};

// The functions declared in namespace virelance and in its classes, each by
// its qualified name. A brace opens a namespace, a class (its declarations
// are the class's members) or anything else (an enum's list, a member's
// initialiser, an inline function's body), whose contents declare nothing
// to export; a deleted or defaulted function is not exported either.
void CollectDeclarations(const std::string& code, Declarations& found) {
  struct Scope {
    std::string prefix;  // "virelance::", "virelance::Processor::"; empty: nothing to export inside
    bool holdsFunctionBody = false;
  };
  std::vector<Scope> scopes{{"", false}};
  std::string statement;
  for (const char c : code) {
    if (c == '{') {
      const std::string head = Trimmed(statement);
      Scope inner;
      const Scope& outer = scopes.back();
      if (StartsWith(head, "namespace ")) {
        inner.prefix = outer.prefix + Trimmed(head.substr(10)) + "::";
      } else if (!outer.prefix.empty() && (StartsWith(head, "struct ") || StartsWith(head, "class "))) {
        inner.prefix = outer.prefix + DeclaredName(head + "(") + "::";
      } else {
        inner.holdsFunctionBody = head.find('(') != std::string::npos;
      }
      scopes.push_back(inner);
      if (!inner.prefix.empty()) statement.clear();
      continue;
    }
    if (c == '}') {
      const Scope closed = scopes.back();
      if (scopes.size() > 1) scopes.pop_back();
      if (!closed.prefix.empty() || closed.holdsFunctionBody) statement.clear();
      continue;
    }
    if (scopes.size() > 1 && scopes.back().prefix.empty()) continue;
    if (c != ';') {
      statement += c;
      if (c == ':' && (Trimmed(statement) == "public:" || Trimmed(statement) == "private:" ||
                       Trimmed(statement) == "protected:"))
        statement.clear();
      continue;
    }
    const std::string declaration = Trimmed(statement);
    statement.clear();
    const std::string& prefix = scopes.back().prefix;
    if (prefix.empty() || declaration.find('(') == std::string::npos) continue;
    if (StartsWith(declaration, "using ") || StartsWith(declaration, "static_assert") ||
        StartsWith(declaration, "typedef ") || StartsWith(declaration, "friend "))
      continue;
    const std::string tail = declaration.substr(declaration.rfind(')') + 1);
    if (tail.find("= delete") != std::string::npos || tail.find("= default") != std::string::npos) continue;
    found.names.insert(prefix + DeclaredName(declaration));
    if (declaration.find(kApiMacro) == std::string::npos) found.withoutMacro.push_back(declaration);
  }
}

Declarations PublicDeclarations() {
  Declarations found;
  for (const auto& entry : fs::directory_iterator(fs::path(VIRELANCE_SOURCE_DIR) / "include" / "virelance"))
    if (entry.path().extension() == ".h") CollectDeclarations(Code(entry.path()), found);
  return found;
}

struct Exports {
  std::set<std::string> names;             // qualified, without the parameter list
  std::vector<std::string> otherVersions;  // symbols outside the library's version node
};

Exports LibraryExports() {
  const ProgramResult listed =
      RunProgram(Argv("nm -DC --defined-only", fs::path(VIRELANCE_DESIGN_LIBRARY_PATH)));
  EXPECT_EQ(listed.status, 0) << listed.output;
  Exports found;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    // "<address> <type> <name>@@<version>"
    const size_t typeAt = line.find(' ');
    if (typeAt == std::string::npos || typeAt + 3 > line.size()) continue;
    const std::string symbol = line.substr(typeAt + 3);
    if (line[typeAt + 1] == 'A') continue;  // the version node itself
    const size_t versionAt = symbol.rfind("@@");
    if (versionAt == std::string::npos || symbol.substr(versionAt + 2) != kVersionNode)
      found.otherVersions.push_back(symbol);
    // The name without its parameters and without the ABI tag a function
    // returning a std::string carries ("Name[abi:cxx11]").
    std::string name = symbol.substr(0, std::min(symbol.find('('), versionAt));
    for (size_t tag; (tag = name.find("[abi:")) != std::string::npos;)
      name.erase(tag, name.find(']', tag) - tag + 1);
    found.names.insert(name);
  }
  return found;
}

std::string Listed(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += "\n  " + name;
  return out;
}

TEST(ExportedSymbols, AreExactlyThePublicHeadersDeclarations) {
  const Declarations declared = PublicDeclarations();
  const Exports exported = LibraryExports();
  // The headers declare the free functions and the Processor's members.
  ASSERT_TRUE(declared.names.count("virelance::Design")) << Listed(declared.names);
  ASSERT_TRUE(declared.names.count("virelance::Processor::Process")) << Listed(declared.names);
  ASSERT_TRUE(declared.names.count("virelance::Processor::~Processor")) << Listed(declared.names);
  for (const std::string& declaration : declared.withoutMacro)
    ADD_FAILURE() << "declared without " << kApiMacro << ": " << declaration;
  std::set<std::string> missing, extra;
  for (const std::string& name : declared.names)
    if (!exported.names.count(name)) missing.insert(name);
  for (const std::string& name : exported.names)
    if (!declared.names.count(name)) extra.insert(name);
  EXPECT_TRUE(missing.empty()) << "declared but not exported:" << Listed(missing);
  EXPECT_TRUE(extra.empty()) << "exported but not declared in include/virelance:" << Listed(extra);
  for (const std::string& symbol : exported.otherVersions)
    ADD_FAILURE() << "exported outside " << kVersionNode << ": " << symbol;
}

// The parser sees what a reader of the header sees: members of a class,
// overloads once, deleted and inline functions and a struct's initialisers
// not at all, and a declaration without the macro.
TEST(ExportedSymbols, ReadsDeclarationsAsTheCompilerDoes) {
  Declarations found;
  CollectDeclarations(
      "namespace virelance {\n"
      "struct Version { int major = 0; std::array<double, 5> b{}; };\n"
      "enum class Kind { Pass, Stop };\n"
      "VIRELANCE_DESIGN_API Version LibraryVersion();\n"
      "VIRELANCE_DESIGN_API std::vector<double> GroupDelay(const Filter& filter,\n"
      "    const std::vector<double>& frequencies);\n"
      "int Forgotten(int x);\n"
      "inline int Helper(int x) { return x + 1; }\n"
      "class Processor {\n"
      " public:\n"
      "  VIRELANCE_DESIGN_API explicit Processor(const Filter& filter, int channels = 1);\n"
      "  VIRELANCE_DESIGN_API ~Processor();\n"
      "  VIRELANCE_DESIGN_API Processor& operator=(Processor&& other) noexcept;\n"
      "  Processor(const Processor&) = delete;\n"
      "  VIRELANCE_DESIGN_API void Process(const double* in) ;\n"
      "  VIRELANCE_DESIGN_API void Process(const float* in) ;\n"
      "  int Inline() const { return 1; }\n"
      " private:\n"
      "  struct State;\n"
      "  std::unique_ptr<State> state_;\n"
      "};\n"
      "}  // namespace virelance\n",
      found);
  EXPECT_EQ(found.names, (std::set<std::string>{
                             "virelance::LibraryVersion", "virelance::GroupDelay", "virelance::Forgotten",
                             "virelance::Processor::Processor", "virelance::Processor::~Processor",
                             "virelance::Processor::operator=", "virelance::Processor::Process"}));
  ASSERT_EQ(found.withoutMacro.size(), 1u);
  EXPECT_EQ(found.withoutMacro[0], "int Forgotten(int x)");
}

}  // namespace
