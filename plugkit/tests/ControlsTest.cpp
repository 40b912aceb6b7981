/*
 * Checks how raw port values become a filter specification and how two sets of them compare.
 * Enumeration values are rounded to an index and looked up, and one that names no entry voids the
 * whole specification, while numbers are only widened to double. The remaining cases cover NaN,
 * which must neither look like a change nor flip the enabled state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugkit/Controls.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One port value and the code it should give when read as a family and as a response type; an
// empty optional means that it names no entry.
struct EnumCase {
  float value;
  std::optional<int32_t> family;
  std::optional<int32_t> responseType;
};

TEST(ControlMapping, EnumerationPortsNameTheModuleCodes) {
  // Butterworth/LowPass ... Elliptic/BandStop, then values rounded to the
  // nearest index, then values that name no entry.
  // clang-format off
  const EnumCase cases[] = {
      {0.0f, 12, 4},  {1.0f, 13, 3},   {2.0f, 14, 1},  {3.0f, 15, 2},
      {0.4f, 12, 4},  {2.6f, 15, 2},   {-0.4f, 12, 4},
      {3.5f, {}, {}}, {-0.5f, {}, {}}, {4.0f, {}, {}}, {-1.0f, {}, {}},
      {kNaN, {}, {}}, {kInf, {}, {}},  {-kInf, {}, {}}, {1e30f, {}, {}},
  };
  // clang-format on

  for (const auto& c : cases) {
    // One value serves both lookups, though their code orders differ: 0 names family 12, the
    // lowest code, but response type 4, the highest.
    EXPECT_EQ(PortFamilyCode(c.value), c.family) << c.value;
    EXPECT_EQ(PortResponseTypeCode(c.value), c.responseType) << c.value;
  }
}

// The module's defaults except f3 and f4, which the module leaves at 0 and
// the plugin sets to a band above f1 and f2.
TEST(ControlMapping, DefaultsAreTheModuleDefaultsWithAnUpperBand) {
  const auto s = ToFilterSettings(DefaultControlValues());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->family, 12);
  EXPECT_EQ(s->responseType, 4);
  EXPECT_EQ(s->f1, 1000.0);
  EXPECT_EQ(s->f2, 2000.0);
  EXPECT_EQ(s->f3, 4000.0);
  EXPECT_EQ(s->f4, 8000.0);
  EXPECT_EQ(s->apass, 1.0);
  EXPECT_EQ(s->astop, 80.0);
}

TEST(ControlMapping, NumbersPassUnchangedForTheModuleToJudge) {
  ControlValues c = DefaultControlValues();
  c[Parameter::Family] = 3.0f;
  c[Parameter::ResponseType] = 2.0f;
  c[Parameter::F1] = kNaN;
  c[Parameter::F2] = -kInf;
  c[Parameter::F3] = 1234.5f;
  c[Parameter::F4] = 1e30f;
  c[Parameter::Apass] = 0.1f;
  c[Parameter::Astop] = kInf;
  const auto s = ToFilterSettings(c);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->family, 15);
  // Port value 2 is BandPass, whose code is 1.
  EXPECT_EQ(s->responseType, 1);
  EXPECT_TRUE(std::isnan(s->f1));
  EXPECT_EQ(s->f2, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(s->f3, 1234.5);
  EXPECT_EQ(s->f4, static_cast<double>(1e30f));
  EXPECT_EQ(s->apass, static_cast<double>(0.1f));  // the float's value, as the port holds it
  EXPECT_EQ(s->astop, std::numeric_limits<double>::infinity());
}

// Each enumeration is spoilt alone, with the defaults restored in between, so the second failure
// can come only from the response type, whose last index is 3.
TEST(ControlMapping, AnUnnamedEnumerationGivesNoSpecification) {
  ControlValues c = DefaultControlValues();
  c[Parameter::Family] = kNaN;
  EXPECT_FALSE(ToFilterSettings(c));
  c = DefaultControlValues();
  c[Parameter::ResponseType] = 7.0f;
  EXPECT_FALSE(ToFilterSettings(c));
}

// Compared as numbers, a NaN differs from itself, so a port left at NaN would look changed at
// every comparison.
TEST(ControlMapping, SameBitsTreatsANaNAsUnchanged) {
  ControlValues a = DefaultControlValues();
  a[Parameter::F1] = kNaN;
  ControlValues b = a;
  EXPECT_TRUE(SameBits(a, b));
  b[Parameter::Astop] = 80.5f;
  EXPECT_FALSE(SameBits(a, b));
}

// The second argument is the state to keep. For each number it is the opposite of the expected
// result, so a pass cannot come from merely returning it; for NaN it is the expected result.
TEST(ControlMapping, EnabledFollowsTheToggledRuleAndIgnoresNaN) {
  EXPECT_TRUE(EnabledState(1.0f, false));
  EXPECT_TRUE(EnabledState(0.25f, false));
  EXPECT_FALSE(EnabledState(0.0f, true));
  EXPECT_FALSE(EnabledState(-1.0f, true));
  EXPECT_TRUE(EnabledState(kInf, false));
  EXPECT_TRUE(EnabledState(kNaN, true));
  EXPECT_FALSE(EnabledState(kNaN, false));
}

}  // namespace
