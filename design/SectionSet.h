#pragma once
#include <cstdint>
#include <vector>

// The designed cascade: five numerator and five denominator coefficients per
// section (section s at 5s..5s+4), applied in section order. a0 is not always
// 1 (the elliptic designs keep it unnormalised), so every consumer divides by
// it. Empty vectors mean "no arrays" before the first design or after a
// failure.
struct SectionSet {
  std::vector<double> b;
  std::vector<double> a;
  int32_t lastSection = 0;
  int32_t designedOrder = 0;
};
