// The effect module designs through the design library: it needs
// libvirelance-design and carries no design code of its own, so a program
// that uses the library and the module runs one engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(ModuleEngine, IsTheDesignLibrary) {
  const std::string module = VIRELANCE_MODULE_PATH;
  EXPECT_NE(Output("readelf -d " + module).find("[libvirelance-design.so."), std::string::npos);
  const std::string undefined = Output("nm -DC --undefined-only " + module);
  for (const char* entry : {"RunDesignRoutine(", "ValidateSpec(", "RebuildSectionStates(", "ReleaseCascade("})
    EXPECT_NE(undefined.find(std::string(entry)), std::string::npos) << entry;
  // No routine, order estimate, check or factoring is compiled into the
  // module itself.
  const std::string own = Output("nm -C --defined-only " + module);
  for (const char* engine : {"RunDesignRoutine(", "DesignEllipticBandPass(", "DesignButterworthLowHigh(",
                             "IsCascadeServiceable(", "RealiseSecondOrderSections(", "ValidateSpec("})
    EXPECT_EQ(own.find(std::string(" ") + engine), std::string::npos) << engine;
  EXPECT_NE(own.find("LoadEffect"), std::string::npos);
}

}  // namespace
