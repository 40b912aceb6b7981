// The effect module designs through the design library: it needs
// libvirelance-design and carries no design code of its own, so a program
// that uses the library and the module runs one engine.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "HostProgram.h"

namespace {

// What a tool prints about a file.
std::string Output(const char* tool, const char* file) {
  return RunProgram(Argv(tool, std::filesystem::path(file)), {.errors = "/dev/null"}).output;
}

TEST(ModuleEngine, IsTheDesignLibrary) {
  EXPECT_NE(Output("readelf -d", VIRELANCE_MODULE_PATH).find("[libvirelance-design.so."), std::string::npos);
  const std::string undefined = Output("nm -DC --undefined-only", VIRELANCE_MODULE_PATH);
  for (const char* entry : {"RunDesignRoutine(", "ValidateSpec(", "RebuildSectionStates(", "ReleaseCascade("})
    EXPECT_NE(undefined.find(std::string(entry)), std::string::npos) << entry;
  // No function of the design engine (routine, order estimate, check,
  // factoring) is compiled into the module itself. One that is has been
  // called from the module without being handed over by the library: it
  // belongs in the private node of designlib/exports.map.
  const std::string own = Output("nm -C --defined-only", VIRELANCE_MODULE_PATH);
  ASSERT_NE(own.find("LoadEffect"), std::string::npos);
  std::istringstream engine(Output("nm -C --defined-only", VIRELANCE_BINARY_DIR "/design/libvl_design.a"));
  int functions = 0;
  for (std::string line; std::getline(engine, line);) {
    if (line.size() < 20 || line.compare(16, 3, " T ") != 0) continue;
    ++functions;
    const std::string name = line.substr(19);
    std::string defined = " ";
    defined.append(name).push_back('\n');
    EXPECT_EQ(own.find(defined), std::string::npos) << name;
  }
  EXPECT_GT(functions, 20);
}

}  // namespace
