// tarvex-host info and the host's error handling, through the real program
// loading the built module with dlopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostProgram.h"

namespace {

TEST(InfoCommand, PrintsTheEffectItsPinsAndTheDefaultSpecification) {
  const auto r = RunHost("info");
  ASSERT_EQ(r.status, 0) << r.output;
  // Each text is looked for on its own, so the order of the lines and anything printed between
  // them are free.
  for (const char* expected :
       {"name       Virelance", "info code  95", "1 input, 2 outputs", "In[0]", "IR approx", "Out[1]",
        "format 2", "1024 samples", "Butterworth", "LowPass", "f1         1000.0", "f2         2000.0",
        "Apass      1.0 dB", "Astop      80.0 dB", "fs         48000 Hz (Tarvex fs)", "order      15",
        "status     ok"})
    EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}

TEST(InfoCommand, TakesTheHostRateAndBlockLength) {
  // Both values differ from the defaults the test above expects, 48000 Hz and 1024 samples, so an
  // option that was ignored would show.
  const auto r = RunHost("info --rate 44100 --block 512");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("fs         44100 Hz"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("512 samples"), std::string::npos) << r.output;
}

// A command line that must fail, and a piece of the message it must print.
struct ErrorCase {
  std::vector<std::string> arguments;
  const char* message;
};

// Shows the command line in test listings instead of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << "tarvex-host";
  // The arguments are joined by spaces without quoting, which is enough for a listing.
  for (const auto& argument : c.arguments) *os << " " << argument;
}

class HostErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(HostErrors, GiveOneClearLineAndFail) {
  const auto r = RunHost(GetParam().arguments);
  // Any status but 0 will do here; the message tells the failures apart.
  EXPECT_NE(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

// The first two cases separate a path that does not exist from a library that is there but is no
// effect module. The empty list runs the program with no arguments at all. Tests are named by
// index, as in "Case0", because paths and dashes are not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostErrors,
    ::testing::Values(ErrorCase{{"info", "--module", "/nonexistent/libnothing.so"},
                                "module not found: /nonexistent"},
                      ErrorCase{{"info", "--module", VIRELANCE_PLATFORM_PATH}, "not an effect module"},
                      ErrorCase{{"info", "--frobnicate"}, "frobnicate"}, ErrorCase{{}, "subcommand"},
                      ErrorCase{{"info", "--rate", "0"}, "rate"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return "Case" + std::to_string(info.index); });

TEST(Help, EverySubcommandHasHelp) {
  // Asking for help is a success, so the status is 0, unlike the run without a subcommand above.
  for (const char* command : {"--help", "info --help", "process --help"}) {
    const auto r = RunHost(command);
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << command << r.output;
  }
}

}  // namespace
