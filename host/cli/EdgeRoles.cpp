#include "host/cli/EdgeRoles.h"

#include <cstdio>

namespace {

constexpr EdgeRoles kRoles[] = {
    {4, "lowpass", "the pass edge and the stop edge; the lower one is the pass edge", "not used",
     "f1 > 0, f2 > 0, f1 != f2"},
    {3, "highpass", "the stop edge and the pass edge; the lower one is the stop edge", "not used",
     "f1 > 0, f2 > 0, f1 != f2"},
    {1, "bandpass", "the lower stop and pass edges; the lower one is the stop edge",
     "the upper pass and stop edges; the lower one is the pass edge",
     "all four > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4"},
    {2, "bandstop", "the lower pass and stop edges; the lower one is the pass edge",
     "the upper stop and pass edges; the lower one is the stop edge",
     "f2 and f4 > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4"},
};

std::string Format(const char* format, double a, double b, double c, double d, double e, double f, double g) {
  char text[512];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f, g);
  return text;
}

}  // namespace

const EdgeRoles* RolesFor(int32_t responseType) {
  for (const EdgeRoles& roles : kRoles)
    if (roles.responseType == responseType) return &roles;
  return nullptr;
}

std::string EdgeRoleTable() {
  std::string table = "Edge frequencies (Hz, each at most fs/2; either order within a pair):\n";
  for (const EdgeRoles& r : kRoles) {
    table += std::string("  ") + r.name + ": f1, f2 = " + r.lowPair + "\n";
    table += std::string("  ") + std::string(std::char_traits<char>::length(r.name), ' ') +
             "  f3, f4 = " + r.highPair + "\n";
    table += std::string("  ") + std::string(std::char_traits<char>::length(r.name), ' ') + "  needs " +
             r.rules + "\n";
  }
  table += "Every type needs Apass > 0, Astop > Apass and fs > 0.\n";
  return table;
}

std::string DesignRefusal(const std::string& status, const Preset& p, double fs, const std::string& reason) {
  const std::string why = reason.empty() ? std::string() : reason + "; ";
  const std::string given =
      Format("given f1 %.12g, f2 %.12g, f3 %.12g, f4 %.12g Hz, Apass %.12g dB, Astop %.12g dB, fs %.12g Hz",
             p.f1, p.f2, p.f3, p.f4, p.apass, p.astop, fs);
  const EdgeRoles* roles = RolesFor(p.responseType);
  if (status == "Invalid Parameters !!" && roles != nullptr) {
    std::string expects = std::string(roles->name) + " takes f1, f2 = " + roles->lowPair;
    if (roles->highPair != std::string("not used")) expects += "; f3, f4 = " + std::string(roles->highPair);
    expects += "; needs " + std::string(roles->rules) +
               ", every edge at most fs/2 = " + Format("%g", fs / 2, 0, 0, 0, 0, 0, 0) +
               " Hz, Apass > 0, Astop > Apass";
    return "the specification is invalid (\"" + status + "\"): " + why + expects + "; " + given;
  }
  if (status == "Error!!")
    return "the design failed (\"Error!!\"): " + (reason.empty() ? "no filter can be built for it" : reason) +
           "; " + given;
  return "the design failed (\"" + status + "\"); " + why + given;
}
