// tarvex-host design --json against the module itself: the status and order
// the module shows, and every coefficient, in %g, equal to what the module
// wrote to its coefficient file (the text form of design prints that file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "response/NumberFormat.h"

namespace {

struct Printed {
  std::string status, order, reason;
  std::vector<std::string> coefficients;  // a0..a4 then b0..b4 of every section, in order
};

// The text form: "status   X", "order    N", then "  a: ..." and "  b: ...".
Printed ParseText(const std::string& text) {
  Printed p;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("status   ", 0) == 0) p.status = line.substr(9);
    if (line.rfind("order    ", 0) == 0) p.order = line.substr(9);
    if (line.rfind("reason   ", 0) == 0) p.reason = line.substr(9);
    if (line.rfind("  a:", 0) == 0 || line.rfind("  b:", 0) == 0) {
      std::istringstream values(line.substr(4));
      for (std::string v; values >> v;) p.coefficients.push_back(v);
    }
  }
  return p;
}

std::string Field(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return {};
  auto begin = at + key.size() + 4;
  auto end = json.find_first_of(",}", begin);
  std::string value = json.substr(begin, end - begin);
  if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

// The numbers of every "a": [...] and "b": [...] list in order, each read
// back to a double and written as the module writes its file.
std::vector<std::string> JsonCoefficientsAsG(const std::string& json, std::vector<double>& values) {
  std::vector<std::string> out;
  const std::string key = "\"sections\": [";
  const size_t sections = json.find(key);
  if (sections == std::string::npos) return out;
  for (size_t at = json.find("\": [", sections + key.size()); at != std::string::npos;
       at = json.find("\": [", at + 1)) {
    const size_t end = json.find(']', at);
    std::istringstream list(json.substr(at + 4, end - at - 4));
    for (std::string v; std::getline(list, v, ',');) {
      char* stop = nullptr;
      const double d = std::strtod(v.c_str(), &stop);
      EXPECT_NE(stop, v.c_str()) << v;
      values.push_back(d);
      out.push_back(FormatG(d));
    }
  }
  return out;
}

class FullPrecisionDesign : public ::testing::TestWithParam<const char*> {};

TEST_P(FullPrecisionDesign, AgreesWithTheModulesStatusOrderAndCoefficientFile) {
  const auto text = RunHost(std::string("design ") + GetParam());
  const auto json = RunHost(std::string("design --json ") + GetParam());
  EXPECT_EQ(json.status, text.status) << json.output;
  const Printed module = ParseText(text.output);
  ASSERT_FALSE(module.status.empty()) << text.output;
  EXPECT_EQ(Field(json.output, "status"), module.status) << json.output;
  // A refused design shows its reason and no order: the "Order" field still
  // holds the last good design's.
  if (module.status == "ok") {
    EXPECT_EQ(Field(json.output, "order"), module.order) << json.output;
    EXPECT_TRUE(module.reason.empty()) << text.output;
  } else {
    EXPECT_EQ(Field(json.output, "order"), "null") << json.output;
    EXPECT_TRUE(module.order.empty()) << text.output;
    ASSERT_FALSE(module.reason.empty()) << text.output;
    EXPECT_NE(json.output.find("\"text\": \"" + module.reason + "\""), std::string::npos) << json.output;
  }

  std::vector<double> values;
  const auto printed = JsonCoefficientsAsG(json.output, values);
  // A specification the module refuses keeps its previous filter running
  // (and in its file); the library designs nothing for it.
  if (module.status == "ok")
    EXPECT_EQ(printed, module.coefficients) << json.output;
  else
    EXPECT_TRUE(printed.empty()) << json.output;
  // Full precision: 17 significant digits read back to the very double, so
  // printing it again gives the same text.
  for (double v : values) {
    char again[32];
    std::snprintf(again, sizeof again, "%.17g", v);
    EXPECT_NE(json.output.find(again), std::string::npos) << again;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, FullPrecisionDesign,
    ::testing::Values("", "--family cheby1 --type highpass --f1 300 --f2 1000",
                      "--family cheby2 --type lowpass --f1 5000 --f2 6000 --astop 90",
                      "--family elliptic --type lowpass --f1 1000 --f2 1100 --apass 0.1 --astop 100",
                      "--family butterworth --type highpass --f1 15 --f2 30 --astop 60",
                      "--family elliptic --type highpass --f1 20 --f2 30 --astop 80",
                      "--family butterworth --type bandpass --f1 10 --f2 20 --f3 40 --f4 80 --rate 48000",
                      "--family cheby1 --type bandpass --f1 800 --f2 900 --f3 1100 --f4 1250 --rate 44100",
                      "--family cheby2 --type bandstop --f1 500 --f2 1000 --f3 2000 --f4 4000",
                      "--family elliptic --type bandpass --f1 950 --f2 990 --f3 1010 --f4 1050 --astop 70",
                      "--family elliptic --type bandstop --f1 100 --f2 200 --f3 400 --f4 800 --rate 96000",
                      "--family butterworth --type bandstop --f1 3000 --f2 4000 --f3 6000 --f4 8000",
                      // An invalid specification and a failed design print no sections.
                      "--f1 1000 --f2 1000", "--family butterworth --f1 1000 --f2 1000.001"));

}  // namespace
