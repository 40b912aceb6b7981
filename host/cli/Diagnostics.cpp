#include "host/cli/Diagnostics.h"

#include <cstdio>

namespace {

void PrintLine(const char* kind, const std::string& message) {
  std::fflush(stdout);  // keeps the order of the two streams when they share a terminal
  std::fprintf(stderr, "tarvex-host: %s: %s\n", kind, message.c_str());
}

}  // namespace

void PrintError(const std::string& message) { PrintLine("error", message); }
void PrintWarning(const std::string& message) { PrintLine("warning", message); }
void PrintNote(const std::string& message) { PrintLine("note", message); }
