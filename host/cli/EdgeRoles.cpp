/*
 * Holds the wording for what each response type's edge frequencies mean, and builds two texts from
 * it: the table of edge rules and the message for a refused design. Both draw on the same rows and
 * on the virelance rule texts, so they describe a type alike. A compile-time check ties the rows
 * to kAllTypes.
 */
#include "host/cli/EdgeRoles.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "protocol/FilterCodes.h"
#include "protocol/StatusTexts.h"

namespace {

using virelance::ResponseType;

// The text "not used" marks a type without a second edge pair; DesignRefusal compares against that
// exact text, so change both together.
constexpr EdgeRoles kRoles[] = {
    {ResponseType::LowPass, "lowpass", "the pass edge and the stop edge; the lower one is the pass edge",
     "not used"},
    {ResponseType::HighPass, "highpass", "the stop edge and the pass edge; the lower one is the stop edge",
     "not used"},
    {ResponseType::BandPass, "bandpass", "the lower stop and pass edges; the lower one is the stop edge",
     "the upper pass and stop edges; the lower one is the pass edge"},
    {ResponseType::BandStop, "bandstop", "the lower pass and stop edges; the lower one is the pass edge",
     "the upper stop and pass edges; the lower one is the stop edge"},
};

// One row per response type of the module's table, named as it names it.
constexpr bool RolesMatchTheTable() {
  if (std::size(kRoles) != kAllTypes.size()) return false;
  for (const EdgeRoles& roles : kRoles) {
    // Looks the row up by code, then compares names, so a row with the right type but a different
    // spelling also stops the build.
    const ResponseTypeEntry* type = FindCode(kAllTypes, static_cast<int32_t>(roles.type));
    if (type == nullptr || std::string_view(type->commandName) != roles.name) return false;
  }
  return true;
}
static_assert(RolesMatchTheTable(), "a response type without its edge roles");

// All seven values are always passed; a format may use fewer, and the surplus is ignored. Text
// past 511 characters is cut off.
std::string Format(const char* format, double a, double b, double c, double d, double e, double f, double g) {
  char text[512];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f, g);
  return text;
}

std::string Quoted(const char* status) { return std::string("\"") + status + "\""; }

}  // namespace

// Returns a pointer into the static table, or null for a code without a row, which callers must
// check.
const EdgeRoles* RolesFor(int32_t responseType) {
  for (const EdgeRoles& roles : kRoles)
    if (static_cast<int32_t>(roles.type) == responseType) return &roles;
  return nullptr;
}

std::string EdgeRoleTable() {
  std::string table = "Edge frequencies (Hz, each at most fs/2; either order within a pair):\n";
  for (const EdgeRoles& r : kRoles) {
    // Blanks as wide as the name line f3 up under f1: for "lowpass", both start after 11
    // characters.
    const std::string indent(std::char_traits<char>::length(r.name), ' ');
    table += std::string("  ") + r.name + ": f1, f2 = " + r.lowPair + "\n";
    table += "  " + indent + "  f3, f4 = " + r.highPair + "\n";
    table += "  " + indent + "  needs " + virelance::EdgeRules(r.type) + "\n";
  }
  table += "Every type needs " + virelance::LevelRules() + ".\n";
  return table;
}

std::string DesignRefusal(const std::string& status, const Preset& p, double fs, const std::string& reason) {
  const std::string why = reason.empty() ? std::string() : reason + "; ";
  const std::string given =
      Format("given f1 %.12g, f2 %.12g, f3 %.12g, f4 %.12g Hz, Apass %.12g dB, Astop %.12g dB, fs %.12g Hz",
             p.f1, p.f2, p.f3, p.f4, p.apass, p.astop, fs);
  const EdgeRoles* roles = RolesFor(p.responseType);
  // An invalid specification whose type has no row falls through to the last message, which needs
  // no roles.
  if (status == StatusText::InvalidParameters && roles != nullptr) {
    std::string expects = std::string(roles->name) + " takes f1, f2 = " + roles->lowPair;
    // Wrapped in std::string to compare the characters, not the addresses of two literals.
    if (roles->highPair != std::string("not used")) expects += "; f3, f4 = " + std::string(roles->highPair);
    // The edge limit is worked out from `fs`: 48000 Hz prints as 24000 Hz.
    expects += "; needs " + virelance::EdgeRules(roles->type) +
               ", every edge at most fs/2 = " + Format("%g", fs / 2, 0, 0, 0, 0, 0, 0) + " Hz, " +
               virelance::LevelRules();
    return "the specification is invalid (" + Quoted(StatusText::InvalidParameters) + "): " + why + expects +
           "; " + given;
  }
  if (status == StatusText::Error)
    return "the design failed (" + Quoted(StatusText::Error) +
           "): " + (reason.empty() ? "no filter can be built for it" : reason) + "; " + given;
  return "the design failed (\"" + status + "\"); " + why + given;
}
