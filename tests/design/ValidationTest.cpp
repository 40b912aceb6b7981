// The checks of a specification per response type, as a table of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/FilterSpec.h"
#include "design/Validation.h"

namespace {

using namespace ResponseCode;

const double kNaN = std::nan("");

struct Case {
  const char* name;
  int32_t type;
  double fs, f1, f2, f3, f4, apass, astop;
  bool valid;
};

const Case kCases[] = {
    {"default low-pass", LowPass, 48000, 1000, 2000, 0, 0, 1, 80, true},
    {"low-pass edges swapped", LowPass, 48000, 2000, 1000, 0, 0, 1, 80, true},
    {"low-pass f1 = 0", LowPass, 48000, 0, 2000, 0, 0, 1, 80, false},
    {"low-pass f2 = 0", LowPass, 48000, 1000, 0, 0, 0, 1, 80, false},
    {"low-pass f1 < 0", LowPass, 48000, -1, 2000, 0, 0, 1, 80, false},
    {"low-pass f1 = f2", LowPass, 48000, 1000, 1000, 0, 0, 1, 80, false},
    {"low-pass edge at fs/2", LowPass, 48000, 1000, 24000, 0, 0, 1, 80, true},
    {"low-pass edge above fs/2", LowPass, 48000, 1000, 24000.001, 0, 0, 1, 80, false},
    {"low-pass f3, f4 ignored", LowPass, 48000, 1000, 2000, -5, 1e9, 1, 80, true},
    {"high-pass", HighPass, 48000, 2000, 1000, 0, 0, 1, 80, true},
    {"high-pass f1 = 0", HighPass, 48000, 0, 2000, 0, 0, 1, 80, false},
    {"apass = 0", LowPass, 48000, 1000, 2000, 0, 0, 0, 80, false},
    {"astop = 0", LowPass, 48000, 1000, 2000, 0, 0, 1, 0, false},
    {"astop = apass", HighPass, 48000, 2000, 1000, 0, 0, 3, 3, false},
    {"astop < apass", LowPass, 48000, 1000, 2000, 0, 0, 3, 2, false},
    {"fs = 0", LowPass, 0, 1000, 2000, 0, 0, 1, 80, false},
    {"fs < 0", LowPass, -48000, 1000, 2000, 0, 0, 1, 80, false},

    {"band-pass", BandPass, 48000, 500, 1000, 2000, 4000, 1, 60, true},
    {"band-pass f1 = 0", BandPass, 48000, 0, 1000, 2000, 4000, 1, 60, false},
    {"band-pass f4 = 0", BandPass, 48000, 500, 1000, 2000, 0, 1, 60, false},
    {"band-pass all edges at or below fs/2", BandPass, 48000, 500, 1000, 2000, 24000, 1, 60, true},
    {"band-pass f3 above fs/2", BandPass, 48000, 500, 1000, 24001, 4000, 1, 60, false},
    {"band-pass f3 = f4", BandPass, 48000, 500, 1000, 2000, 2000, 1, 60, false},
    {"band-pass f1 = f2", BandPass, 48000, 500, 500, 2000, 4000, 1, 60, false},
    {"band-pass f2 not below f3", BandPass, 48000, 500, 2000, 2000, 4000, 1, 60, false},
    {"band-pass f1 not below f3", BandPass, 48000, 3000, 1000, 2000, 4000, 1, 60, false},
    {"band-pass f4 below f1", BandPass, 48000, 1000, 1500, 2000, 800, 1, 60, false},

    {"band-stop", BandStop, 48000, 500, 1000, 2000, 4000, 1, 60, true},
    {"band-stop f1 = 0", BandStop, 48000, 0, 1000, 2000, 4000, 1, 60, true},
    {"band-stop f3 = 0 (f1, f2 < f3 fails)", BandStop, 48000, 0, 1000, 0, 4000, 1, 60, false},
    {"band-stop f4 = 0", BandStop, 48000, 500, 1000, 2000, 0, 1, 60, false},
    {"band-stop f4 at fs/2", BandStop, 48000, 500, 1000, 2000, 24000, 1, 60, true},
    {"band-stop f4 below f1", BandStop, 48000, 1000, 2000, 4000, 500, 1, 60, false},
    {"band-stop ratio", BandStop, 48000, 500, 1000, 2000, 4000, 60, 60, false},

    {"unknown type has no checks", 0, -1, kNaN, kNaN, kNaN, kNaN, -1, -1, true},
    {"unknown type 5", 5, 0, 0, 0, 0, 0, 0, 0, true},
};

TEST(ValidateSpec, TableOfCases) {
  for (const Case& c : kCases) {
    FilterSpec spec;
    spec.fs = c.fs;
    spec.f1 = c.f1;
    spec.f2 = c.f2;
    spec.f3 = c.f3;
    spec.f4 = c.f4;
    spec.apass = c.apass;
    spec.astop = c.astop;
    EXPECT_EQ(ValidateSpec(spec, c.type), c.valid) << c.name;
  }
}

// NaN in any field that the type checks makes the specification invalid.
TEST(ValidateSpec, NaNInEachFieldFails) {
  double FilterSpec::*const fields[] = {&FilterSpec::fs,   &FilterSpec::f1, &FilterSpec::f2,
                                        &FilterSpec::f3,   &FilterSpec::f4, &FilterSpec::apass,
                                        &FilterSpec::astop};
  const char* names[] = {"fs", "f1", "f2", "f3", "f4", "apass", "astop"};
  for (const int32_t type : kResponseCodes) {
    for (size_t i = 0; i < std::size(fields); ++i) {
      const bool lowHigh = !UsesFourEdges(type);
      if (lowHigh && (fields[i] == &FilterSpec::f3 || fields[i] == &FilterSpec::f4)) continue;
      FilterSpec spec;
      spec.fs = 48000;
      spec.f1 = 500;
      spec.f2 = 1000;
      spec.f3 = 2000;
      spec.f4 = 4000;
      spec.apass = 1;
      spec.astop = 60;
      ASSERT_TRUE(ValidateSpec(spec, type));
      spec.*fields[i] = kNaN;
      EXPECT_FALSE(ValidateSpec(spec, type)) << "type " << type << " " << names[i];
    }
  }
}

}  // namespace
