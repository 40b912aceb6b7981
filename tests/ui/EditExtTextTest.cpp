// The texts a number field commits and steps to, and the saturating
// conversions the dialog uses on field texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "ui/FieldText.h"
#include "ui/TextNumbers.h"

namespace {

// Tests the text functions behind the number fields without any window: what a typed text becomes
// on commit, what a wheel step makes of it, and how texts and doubles turn into numbers. Two
// tables feed CommittedFieldText and SteppedFieldText through parameterised tests, each row
// setting only the lower limit. The remaining tests cover overflow, decimal counting, saturation
// and formatting one function at a time.
struct CommitCase {
  const char* typed;
  double lower;
  const char* committed;
};

class CommitTable : public testing::TestWithParam<CommitCase> {};

// The number of typed decimals survives the clamp: with a lower limit of 1, "0" becomes "1" but
// "0.5" becomes "1.0". Leading blanks go, "0x10" is read as hexadecimal 16, and "nan" ends at the
// limit.
TEST_P(CommitTable, TypedTextCommitsAs) {
  const CommitCase& c = GetParam();
  FieldLimits limits;
  limits.lower = c.lower;
  EXPECT_EQ(CommittedFieldText(c.typed, limits, true), c.committed) << "typed \"" << c.typed << "\"";
}

// The cases a user types are driven through the window in
// EditExtWindowTest.cpp; these are the ones around the edges.
INSTANTIATE_TEST_SUITE_P(Field, CommitTable,
                         testing::Values(CommitCase{"  42", 0.0, "42"}, CommitCase{"0", 1.0, "1"},
                                         CommitCase{"0.5", 1.0, "1.0"}, CommitCase{"nan", 1.0, "1"},
                                         CommitCase{"-1.5", -DBL_MAX, "-1.5"},
                                         CommitCase{"0x10", 0.0, "16"}));

TEST(FieldCommit, ValueTooLargeForADoubleIsClampedToTheUpperLimit) {
  const std::string text = CommittedFieldText("1e999", FieldLimits{}, true);
  EXPECT_EQ(text.size(), 309u);  // DBL_MAX written out as a whole number
  EXPECT_EQ(text.substr(0, 6), "179769");
  // The default lower limit is just as far out on the negative side; the sign takes the seventh
  // character.
  EXPECT_EQ(CommittedFieldText("-1e999", FieldLimits{}, true).substr(0, 7), "-179769");
}

TEST(FieldCommit, WithoutDecimalsAllowedTheValueIsRounded) {
  EXPECT_EQ(CommittedFieldText("12.75", FieldLimits{}, false), "13");
  EXPECT_EQ(SteppedFieldText("12.5", 120, FieldLimits{}, false), "14");  // 13.5 rounds to even
}

TEST(FieldCommit, VeryManyDecimalPlacesAreCutToTheFieldCapacity) {
  // A typed text of 2047 characters: "1e300." and then 2041 more characters,
  // so 2041 decimal places of a 301-digit number. The result is cut.
  std::string typed = "1e300.";
  // The prefix has 6 characters, so 2047 - 6 = 2041 zeros fill the text exactly.
  typed.append(kFieldTextMaxLength - typed.size(), '0');
  ASSERT_EQ(FindDecimalPlaces(typed).count, 2041);
  const std::string committed = CommittedFieldText(typed, FieldLimits{}, true);
  // In full the result would need 301 digits, a point and 2041 decimals, 2343 characters in all.
  // The cut falls at the end, so the leading digits remain.
  EXPECT_EQ(committed.size(), kFieldTextMaxLength);
  EXPECT_EQ(committed.substr(0, 4), "1000");
}

TEST(FieldDecimals, EverythingAfterTheFirstPointCounts) {
  EXPECT_FALSE(FindDecimalPlaces("80").pointSeen);
  EXPECT_EQ(FindDecimalPlaces("12.").count, 0);
  // The count is 0 both with a bare point and with none, so pointSeen is what tells "12." from
  // "80".
  EXPECT_TRUE(FindDecimalPlaces("12.").pointSeen);
  // Characters are counted, not digits: "5e3" gives 3, and so does "2.3" in the next case.
  EXPECT_EQ(FindDecimalPlaces("1.5e3").count, 3);
  EXPECT_EQ(FindDecimalPlaces("1.2.3").count, 3);
}

struct WheelCase {
  const char* shown;
  int32_t delta;
  double lower;
  const char* stepped;
};

class WheelTable : public testing::TestWithParam<WheelCase> {};

// A delta of 120 is one step, and -119 is not enough for one. The step varies with the value:
// 1000.0 falls by 12, 0.05 rises by 0.01. A step never passes the lower limit, and "abc" counts as
// 0, so it steps to "1".
TEST_P(WheelTable, OneStepGives) {
  const WheelCase& c = GetParam();
  FieldLimits limits;
  limits.lower = c.lower;
  EXPECT_EQ(SteppedFieldText(c.shown, c.delta, limits, true), c.stepped)
      << "\"" << c.shown << "\" delta " << c.delta;
}

INSTANTIATE_TEST_SUITE_P(
    Field, WheelTable,
    testing::Values(WheelCase{"1000.0", -120, -DBL_MAX, "988.0"}, WheelCase{"80", -119, -DBL_MAX, "80"},
                    WheelCase{"0", -120, 0.0, "0"}, WheelCase{"0.05", 120, -DBL_MAX, "0.06"},
                    WheelCase{"1", -120, 1.0, "1"}, WheelCase{"abc", 120, -DBL_MAX, "1"}));

TEST(TextToInt, SaturatesInsteadOfOverflowing) {
  EXPECT_EQ(TextToInt("99999999999"), INT32_MAX);
  EXPECT_EQ(TextToInt("-99999999999"), INT32_MIN);
  // This number exceeds 64 bits as well, so the wider value must saturate before it is narrowed.
  EXPECT_EQ(TextToInt("99999999999999999999999"), INT32_MAX);
  EXPECT_EQ(TextToInt("48000.9"), 48000);
  EXPECT_EQ(TextToInt("  -12abc"), -12);
  EXPECT_EQ(TextToInt(""), 0);
  EXPECT_EQ(TextToInt("abc"), 0);
}

TEST(TextToDouble, ReadsTheNumericPrefix) {
  EXPECT_EQ(TextToDouble("12abc"), 12.0);
  EXPECT_EQ(TextToDouble(" 1.5e3"), 1500.0);
  EXPECT_EQ(TextToDouble(""), 0.0);
  EXPECT_EQ(TextToDouble("nan"), 0.0);
  // Infinity is passed on here; bringing it back into range is left to the commit's limits.
  EXPECT_TRUE(std::isinf(TextToDouble("1e999")));
}

TEST(DoubleToInt, SaturatesAndRefusesNaN) {
  EXPECT_EQ(DoubleToInt(48000.7), 48000);
  EXPECT_EQ(DoubleToInt(-1.9), -1);
  EXPECT_EQ(DoubleToInt(1e300), INT32_MAX);
  EXPECT_EQ(DoubleToInt(std::numeric_limits<double>::infinity()), INT32_MAX);
  EXPECT_EQ(DoubleToInt(-1e300), INT32_MIN);
  EXPECT_EQ(DoubleToInt(2147483647.5), INT32_MAX);
  // NaN has no nearest integer, so the result is empty and callers must check it before use.
  EXPECT_FALSE(DoubleToInt(std::nan("")).has_value());
}

TEST(Formats, ShortestAndInteger) {
  // A whole value gets no decimal point, which is why a ganged partner shows "2500" and not
  // "2500.0".
  EXPECT_EQ(FormatShortest(2500.0), "2500");
  EXPECT_EQ(FormatShortest(1e-5), "1e-05");
  EXPECT_EQ(FormatInt(48000), "48000");
  EXPECT_EQ(FormatFixed(1.0, 3), "1.000");
}

}  // namespace
