#pragma once
// What the edge frequencies f1..f4 mean for each response type: one table
// for the help text and for the reason a refused design gives; what each
// type needs of them comes from the design library's rules.
#include <string>

#include "host/presets/Preset.h"
#include "virelance/Design.h"

struct EdgeRoles {
  virelance::ResponseType type;
  const char* name;      // as --type takes it
  const char* lowPair;   // f1, f2 (either order)
  const char* highPair;  // f3, f4 (either order)
};

// The roles for a response type code, or null for an unknown code.
const EdgeRoles* RolesFor(int32_t responseType);
// The table as --help prints it, three lines per response type.
std::string EdgeRoleTable();
// One line saying why a design was refused: the effect's status text, the
// design library's reason, what the response type expects (for an invalid
// specification), and the values it was given. `fs` is the rate the design
// ran at.
std::string DesignRefusal(const std::string& status, const Preset& preset, double fs,
                          const std::string& reason);
