// The effect module carries the design engine itself, linked from the same
// design archive as libvirelance-design, and keeps all of it local: it needs
// no other library for its designs, and a program that loads it beside the
// design library (or defines the engine's names itself) cannot change which
// engine function the module calls.
#include <gtest/gtest.h>

#include <string>

#include "HostProgram.h"

namespace {

std::string Output(const std::string& command) { return RunShell(command).output; }

TEST(ModuleEngine, IsItsOwnAndLocal) {
  const std::string module = VIRELANCE_MODULE_PATH;
  EXPECT_EQ(Output("readelf -d '" + module + "'").find("libvirelance-design"), std::string::npos);
  const std::string undefined = Output("nm -DC --undefined-only '" + module + "'");
  const std::string exported = Output("nm -DC --defined-only '" + module + "'");
  ASSERT_NE(exported.find("LoadEffect"), std::string::npos);
  for (const char* entry : {"RunDesignRoutine(", "ValidateSpec(", "RebuildSectionStates(", "ReleaseCascade(",
                            "ButterworthOrder(", "RealiseSecondOrderSections("}) {
    EXPECT_EQ(undefined.find(entry), std::string::npos) << entry;
    EXPECT_EQ(exported.find(entry), std::string::npos) << entry;
  }
  // The engine is compiled in (not merely left out).
  const std::string own = Output("nm -C --defined-only '" + module + "'");
  EXPECT_NE(own.find("RunDesignRoutine(Cascade&, FilterSpec&, int, int)"), std::string::npos);
}

}  // namespace
