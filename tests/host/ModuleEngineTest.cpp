// The effect module carries the design engine itself, linked from the same
// design archive as libvirelance-design, and keeps all of it local: it needs
// no other library for its designs, and a program that loads it beside the
// design library (or defines the engine's names itself) cannot change which
// engine function the module calls.
#include <gtest/gtest.h>

#include <string>

#include "HostProgram.h"

namespace {

// What a tool prints about a file.
std::string Output(const char* tool, const char* file) {
  return RunProgram(Argv(tool, std::filesystem::path(file)), {.errors = "/dev/null"}).output;
}

TEST(ModuleEngine, IsItsOwnAndLocal) {
  EXPECT_EQ(Output("readelf -d", VIRELANCE_MODULE_PATH).find("libvirelance-design"), std::string::npos);
  const std::string undefined = Output("nm -DC --undefined-only", VIRELANCE_MODULE_PATH);
  const std::string exported = Output("nm -DC --defined-only", VIRELANCE_MODULE_PATH);
  ASSERT_NE(exported.find("LoadEffect"), std::string::npos);
  for (const char* entry : {"RunDesignRoutine(", "ValidateSpec(", "AllocateCascade(", "ReleaseCascade(",
                            "ButterworthOrder(", "RealiseSecondOrderSections("}) {
    EXPECT_EQ(undefined.find(entry), std::string::npos) << entry;
    EXPECT_EQ(exported.find(entry), std::string::npos) << entry;
  }
  // The engine is compiled in (not merely left out).
  const std::string own = Output("nm -C --defined-only", VIRELANCE_MODULE_PATH);
  EXPECT_NE(own.find("RunDesignRoutine(Cascade&, FilterSpec&, int, int)"), std::string::npos);
}

}  // namespace
