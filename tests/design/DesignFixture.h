#pragma once
// Runs one design through the router and checks what every successful
// design must satisfy: a serviceable cascade with every pole strictly inside
// the unit circle (by numeric roots, independent of the design's own test).
#include <gtest/gtest.h>

#include "CascadeProbe.h"
#include "design/Cascade.h"
#include "design/FilterSpec.h"
#include "design/Routing.h"

struct Designed {
  Cascade cascade;
  FilterSpec spec;
  double Db(double f) const { return probe::MagnitudeDb(cascade.sections, f, spec.fs); }
  const SectionSet& Sections() const { return cascade.sections; }
};

inline FilterSpec MakeSpec(int32_t type, int32_t family, double fs, double f1, double f2, double f3,
                           double f4, double apass, double astop) {
  FilterSpec spec;
  spec.responseType = type;
  spec.family = family;
  spec.fs = fs;
  spec.f1 = f1;
  spec.f2 = f2;
  spec.f3 = f3;
  spec.f4 = f4;
  spec.apass = apass;
  spec.astop = astop;
  return spec;
}

inline void ExpectPolesInside(const SectionSet& sections) {
  EXPECT_LT(probe::LargestPoleRadius(sections), 1.0);
}

// Designs the specification, expecting success.
inline Designed Design(const FilterSpec& spec) {
  Designed d;
  d.spec = spec;
  EXPECT_TRUE(RunDesignRoutine(d.cascade, d.spec, spec.responseType, spec.family));
  EXPECT_TRUE(d.cascade.cascadeAllocated);
  EXPECT_EQ(d.spec.order, d.cascade.sections.designedOrder);
  ExpectPolesInside(d.cascade.sections);
  return d;
}

inline Designed Design(int32_t type, int32_t family, double fs, double f1, double f2, double f3, double f4,
                       double apass, double astop) {
  return Design(MakeSpec(type, family, fs, f1, f2, f3, f4, apass, astop));
}

// The three-decimal dB facts of the designs.
constexpr double kDbTolerance = 0.0005;
