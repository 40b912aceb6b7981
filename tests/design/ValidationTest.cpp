// The rules of a specification per response type, as a table of cases: the
// rule each case breaks first, the refusal each kind of rule gives, and the
// summaries the help prints.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "DesignFixture.h"
#include "design/FilterSpec.h"
#include "design/SpecRules.h"
#include "design/Validation.h"

namespace {

using namespace ResponseCode;
using R = SpecRule;

// Feeds hand-made filter specifications to ValidateSpec and FindInvalidParameter, and reads the
// rule lists through RulesOf, without designing a filter. One constant table drives the first two
// tests from opposite sides: one checks that the rule expected by a row is the rule reported, the
// other collects those expectations to check that no listed rule lacks a row. A rule added to a
// type's list without a row therefore fails. The refusal test has its own cases but borrows the
// table's first row as its valid specification. The tests share constants only, so they can run in
// any order.
const double kNaN = std::nan("");

// One row of the table. Rows are filled by position, so the order of the fields is part of the
// format: inserting or swapping one silently shifts the numbers in the rows below.
struct Case {
  const char* name;
  // A plain integer and not an enumeration, so that rows can also carry codes that name no
  // response type, such as 0 and 5.
  int32_t type;
  // Frequencies are in Hz and levels in dB, in the order in which MakeSpec takes them.
  double fs, f1, f2, f3, f4, apass, astop;
  SpecRule broken;  // None: valid
};

// A row may break several rules, and then it pins their order. With astop = 0 and apass = 1 the
// ratio fails too, yet AstopAboveZero is expected, so that rule must be tested before
// AstopAboveApass. To reach a late rule a row must satisfy the ones before it: f4 = 800 lies below
// both f1 = 1000 and f2 = 1500 and reports F1BelowF4, so F2BelowF4 needs f4 = 1000 between f1 =
// 500 and f2 = 1500. The limit at fs/2 is inclusive: 24000 passes at 48000 Hz, 24000.001 does not.
const Case kCases[] = {
    {"default low-pass", LowPass, 48000, 1000, 2000, 0, 0, 1, 80, R::None},
    {"low-pass edges swapped", LowPass, 48000, 2000, 1000, 0, 0, 1, 80, R::None},
    {"low-pass f1 = 0", LowPass, 48000, 0, 2000, 0, 0, 1, 80, R::LowPassEdgeAboveZero},
    {"low-pass f2 = 0", LowPass, 48000, 1000, 0, 0, 0, 1, 80, R::F2AboveZero},
    {"low-pass f1 < 0", LowPass, 48000, -1, 2000, 0, 0, 1, 80, R::F1AtLeastZero},
    {"low-pass f1 = f2", LowPass, 48000, 1000, 1000, 0, 0, 1, 80, R::F1F2Differ},
    {"low-pass edge at fs/2", LowPass, 48000, 1000, 24000, 0, 0, 1, 80, R::None},
    {"low-pass edge above fs/2", LowPass, 48000, 1000, 24000.001, 0, 0, 1, 80, R::F2AtMostHalfFs},
    {"low-pass f1 above fs/2", LowPass, 48000, 30000, 1000, 0, 0, 1, 80, R::F1AtMostHalfFs},
    {"low-pass f3, f4 ignored", LowPass, 48000, 1000, 2000, -5, 1e9, 1, 80, R::None},
    {"high-pass", HighPass, 48000, 2000, 1000, 0, 0, 1, 80, R::None},
    {"high-pass f1 = 0", HighPass, 48000, 0, 2000, 0, 0, 1, 80, R::HighPassEdgeAboveZero},
    {"high-pass f1 < 0", HighPass, 48000, -3, 2000, 0, 0, 1, 80, R::F1AtLeastZero},
    {"high-pass f2 = 0", HighPass, 48000, 2000, 0, 0, 0, 1, 80, R::F2AboveZero},
    {"high-pass f1 = f2", HighPass, 48000, 700, 700, 0, 0, 1, 80, R::F1F2Differ},
    {"high-pass f1 above fs/2", HighPass, 48000, 24001, 1000, 0, 0, 1, 80, R::F1AtMostHalfFs},
    {"high-pass f2 above fs/2", HighPass, 48000, 1000, 24001, 0, 0, 1, 80, R::F2AtMostHalfFs},
    {"apass = 0", LowPass, 48000, 1000, 2000, 0, 0, 0, 80, R::ApassAboveZero},
    {"astop = 0", LowPass, 48000, 1000, 2000, 0, 0, 1, 0, R::AstopAboveZero},
    {"astop = apass", HighPass, 48000, 2000, 1000, 0, 0, 3, 3, R::AstopAboveApass},
    {"astop < apass", LowPass, 48000, 1000, 2000, 0, 0, 3, 2, R::AstopAboveApass},
    {"fs = 0", LowPass, 0, 1000, 2000, 0, 0, 1, 80, R::FsAboveZero},
    {"fs < 0", LowPass, -48000, 1000, 2000, 0, 0, 1, 80, R::FsAboveZero},
    {"levels before edges", LowPass, 48000, -1, -1, 0, 0, 0, 80, R::ApassAboveZero},

    {"band-pass", BandPass, 48000, 500, 1000, 2000, 4000, 1, 60, R::None},
    {"band-pass f1 = 0", BandPass, 48000, 0, 1000, 2000, 4000, 1, 60, R::F1AboveZero},
    {"band-pass f2 = 0", BandPass, 48000, 500, 0, 2000, 4000, 1, 60, R::F2AboveZero},
    {"band-pass f3 = 0", BandPass, 48000, 500, 1000, 0, 4000, 1, 60, R::F3AboveZero},
    {"band-pass f4 = 0", BandPass, 48000, 500, 1000, 2000, 0, 1, 60, R::F4AboveZero},
    {"band-pass all edges at or below fs/2", BandPass, 48000, 500, 1000, 2000, 24000, 1, 60, R::None},
    {"band-pass f1 above fs/2", BandPass, 48000, 24001, 1000, 2000, 4000, 1, 60, R::F1AtMostHalfFs},
    {"band-pass f2 above fs/2", BandPass, 48000, 500, 24001, 2000, 4000, 1, 60, R::F2AtMostHalfFs},
    {"band-pass f3 above fs/2", BandPass, 48000, 500, 1000, 24001, 4000, 1, 60, R::F3AtMostHalfFs},
    {"band-pass f4 above fs/2", BandPass, 48000, 500, 1000, 2000, 24001, 1, 60, R::F4AtMostHalfFs},
    {"band-pass f3 = f4", BandPass, 48000, 500, 1000, 2000, 2000, 1, 60, R::F3F4Differ},
    {"band-pass f1 = f2", BandPass, 48000, 500, 500, 2000, 4000, 1, 60, R::F1F2Differ},
    {"band-pass f2 not below f3", BandPass, 48000, 500, 2000, 2000, 4000, 1, 60, R::F2BelowF3},
    {"band-pass f1 not below f3", BandPass, 48000, 3000, 1000, 2000, 4000, 1, 60, R::F1BelowF3},
    {"band-pass f4 below f1", BandPass, 48000, 1000, 1500, 2000, 800, 1, 60, R::F1BelowF4},
    {"band-pass f4 between f1 and f2", BandPass, 48000, 500, 1500, 2000, 1000, 1, 60, R::F2BelowF4},

    {"band-stop", BandStop, 48000, 500, 1000, 2000, 4000, 1, 60, R::None},
    {"band-stop f1 = 0", BandStop, 48000, 0, 1000, 2000, 4000, 1, 60, R::None},
    {"band-stop f1 < 0", BandStop, 48000, -5, 1000, 2000, 4000, 1, 60, R::F1AtLeastZero},
    {"band-stop f2 = 0", BandStop, 48000, 500, 0, 2000, 4000, 1, 60, R::F2AboveZero},
    {"band-stop f3 < 0", BandStop, 48000, 500, 1000, -1, 4000, 1, 60, R::F3AtLeastZero},
    {"band-stop f3 = 0 (f1, f2 < f3 fails)", BandStop, 48000, 0, 1000, 0, 4000, 1, 60, R::F1BelowF3},
    {"band-stop f4 = 0", BandStop, 48000, 500, 1000, 2000, 0, 1, 60, R::F4AboveZero},
    {"band-stop f4 at fs/2", BandStop, 48000, 500, 1000, 2000, 24000, 1, 60, R::None},
    {"band-stop f1 above fs/2", BandStop, 48000, 30000, 1000, 2000, 4000, 1, 60, R::F1AtMostHalfFs},
    {"band-stop f2 above fs/2", BandStop, 48000, 500, 30000, 2000, 4000, 1, 60, R::F2AtMostHalfFs},
    {"band-stop f3 above fs/2", BandStop, 48000, 500, 1000, 30000, 4000, 1, 60, R::F3AtMostHalfFs},
    {"band-stop f4 above fs/2", BandStop, 48000, 500, 1000, 2000, 30000, 1, 60, R::F4AtMostHalfFs},
    {"band-stop f1 = f2", BandStop, 48000, 800, 800, 2000, 4000, 1, 60, R::F1F2Differ},
    {"band-stop f3 = f4", BandStop, 48000, 500, 1000, 3000, 3000, 1, 60, R::F3F4Differ},
    {"band-stop f2 not below f3", BandStop, 48000, 500, 2500, 2000, 4000, 1, 60, R::F2BelowF3},
    {"band-stop f1 not below f3", BandStop, 48000, 2500, 1000, 2000, 4000, 1, 60, R::F1BelowF3},
    {"band-stop f4 below f1", BandStop, 48000, 1000, 2000, 4000, 500, 1, 60, R::F1BelowF4},
    {"band-stop f4 between f1 and f2", BandStop, 48000, 500, 1500, 2000, 1000, 1, 60, R::F2BelowF4},
    {"band-stop ratio", BandStop, 48000, 500, 1000, 2000, 4000, 60, 60, R::AstopAboveApass},
    {"band-stop astop = 0", BandStop, 48000, 500, 1000, 2000, 4000, 1, 0, R::AstopAboveZero},
    {"band-pass apass NaN", BandPass, 48000, 500, 1000, 2000, 4000, kNaN, 60, R::ApassAboveZero},
    {"band-pass fs = 0", BandPass, 0, 500, 1000, 2000, 4000, 1, 60, R::FsAboveZero},
    {"high-pass astop = 0", HighPass, 48000, 2000, 1000, 0, 0, 1, 0, R::AstopAboveZero},
    {"high-pass apass = 0", HighPass, 48000, 2000, 1000, 0, 0, 0, 60, R::ApassAboveZero},
    {"high-pass fs = 0", HighPass, 0, 2000, 1000, 0, 0, 1, 60, R::FsAboveZero},
    {"band-pass astop = 0", BandPass, 48000, 500, 1000, 2000, 4000, 1, 0, R::AstopAboveZero},
    {"band-pass ratio", BandPass, 48000, 500, 1000, 2000, 4000, 2, 1, R::AstopAboveApass},
    {"band-stop apass = 0", BandStop, 48000, 500, 1000, 2000, 4000, 0, 60, R::ApassAboveZero},
    {"band-stop fs = 0", BandStop, 0, 500, 1000, 2000, 4000, 1, 60, R::FsAboveZero},

    {"unknown type has no checks", 0, -1, kNaN, kNaN, kNaN, kNaN, -1, -1, R::None},
    {"unknown type 5", 5, 0, 0, 0, 0, 0, 0, 0, R::None},
};

// The table has no column for the family, so one fixed family stands in for all rows; the expected
// rules depend on type, rate, edges and levels.
FilterSpec SpecOf(const Case& c) {
  return MakeSpec(c.type, FamilyCode::Butterworth, c.fs, c.f1, c.f2, c.f3, c.f4, c.apass, c.astop);
}

TEST(ValidateSpec, NamesTheFirstRuleBroken) {
  for (const Case& c : kCases) {
    // The type is passed separately from the specification, and both come from the same row here.
    const SpecValidity validity = ValidateSpec(SpecOf(c), c.type);
    // Compared as integers, so that a mismatch prints two readable numbers.
    EXPECT_EQ(static_cast<int>(validity.broken), static_cast<int>(c.broken)) << c.name;
    // The result also converts to bool, and that must agree with the rule: true exactly when no
    // rule is broken.
    EXPECT_EQ(static_cast<bool>(validity), c.broken == R::None) << c.name;
  }
}

// Every rule of every type is broken first by some case above, so the
// table and the rule lists cannot part.
TEST(ValidateSpec, TheCasesBreakEveryRuleOfEveryType) {
  for (const int32_t type : kResponseCodes) {
    // Holds the expectations of the rows and not results of the validator; that these expectations
    // are right is what the previous test establishes. None gets in from the valid rows and does
    // no harm, since the set is only searched for listed rules.
    std::set<SpecRule> broken;
    for (const Case& c : kCases)
      if (c.type == type) broken.insert(c.broken);
    for (const SpecRule rule : RulesOf(type))
      EXPECT_TRUE(broken.count(rule)) << "type " << type << ": no case breaks " << RuleCondition(rule);
  }
}

// NaN in any field that the type checks makes the specification invalid.
TEST(ValidateSpec, NaNInEachFieldFails) {
  // Pointers to members let one loop overwrite a different field each time. The names below run
  // parallel to this array and must keep its order, or a failure names the wrong field.
  double FilterSpec::*const fields[] = {&FilterSpec::fs,   &FilterSpec::f1, &FilterSpec::f2,
                                        &FilterSpec::f3,   &FilterSpec::f4, &FilterSpec::apass,
                                        &FilterSpec::astop};
  const char* names[] = {"fs", "f1", "f2", "f3", "f4", "apass", "astop"};
  for (const int32_t type : kResponseCodes) {
    for (size_t i = 0; i < std::size(fields); ++i) {
      const bool lowHigh = !UsesFourEdges(type);
      // Low-pass and high-pass ignore f3 and f4, as the table's row with f3 = -5 and f4 = 1e9
      // shows, so a NaN there would leave the specification valid.
      if (lowHigh && (fields[i] == &FilterSpec::f3 || fields[i] == &FilterSpec::f4)) continue;
      // Built anew for each field, so that no NaN is left over from the round before. The values
      // suit both kinds of type: 500 and 1000 differ, both lie below 2000 and 4000, all are under
      // 24000, and 60 dB is above 1 dB.
      FilterSpec spec;
      spec.fs = 48000;
      spec.f1 = 500;
      spec.f2 = 1000;
      spec.f3 = 2000;
      spec.f4 = 4000;
      spec.apass = 1;
      spec.astop = 60;
      // Without this check the expectation below could pass because of some other broken rule.
      ASSERT_TRUE(ValidateSpec(spec, type));
      // Comparisons such as x > 0 or x <= fs/2 are false for NaN, so a rule has to be tested as a
      // condition that must hold; testing for its opposite would let NaN through.
      spec.*fields[i] = kNaN;
      EXPECT_FALSE(ValidateSpec(spec, type)) << "type " << type << " " << names[i];
    }
  }
}

// One refusal per kind of rule: the text names the value and what the rule
// asks, the parameter is the one to change.
TEST(FindInvalidParameter, SaysWhichParameterBreaksWhatRule) {
  const struct {
    const char* name;
    int32_t type;
    double fs, f1, f2, f3, f4, apass, astop;
    // Compared in full, so the wording, the units and the way numbers are printed (24000.5, but
    // 24000 without decimals) are all fixed by these cases.
    const char* text;
    // Where a rule involves two values, one is still named: astop for the ratio, f4 for equal
    // upper edges and for an f4 below f1.
    const char* parameter;
    // An edge of 0 Hz in a low-pass or high-pass counts as NothingToFilter, while a negative edge,
    // as in the band-stop case, is a Parameter refusal.
    RefusalCheck check;
  } cases[] = {
      {"above 0", LowPass, 48000, 1000, 2000, 0, 0, 0, 80, "Apass = 0 dB must be above 0 dB", "apass",
       RefusalCheck::Parameter},
      {"ratio", LowPass, 48000, 1000, 2000, 0, 0, 3, 2, "Astop = 2 dB must be above Apass = 3 dB", "astop",
       RefusalCheck::Parameter},
      {"at least 0", BandStop, 48000, -5, 1000, 2000, 4000, 1, 60, "f1 = -5 Hz must be at least 0 Hz", "f1",
       RefusalCheck::Parameter},
      {"fs/2", LowPass, 48000, 1000, 24000.5, 0, 0, 1, 80, "f2 = 24000.5 Hz must be at most fs/2 = 24000 Hz",
       "f2", RefusalCheck::Parameter},
      {"differ", BandPass, 48000, 500, 1000, 3000, 3000, 1, 60, "f3 and f4 must differ (both 3000 Hz)", "f4",
       RefusalCheck::Parameter},
      {"order of pairs", BandPass, 48000, 1000, 1500, 2000, 800, 1, 60,
       "f4 = 800 Hz must be above f1 = 1000 Hz: both lower edges (f1, f2) lie below both upper edges (f3, "
       "f4)",
       "f4", RefusalCheck::Parameter},
      {"low-pass pass edge at 0", LowPass, 48000, 0, 1000, 0, 0, 1, 60,
       "f1 = 0 Hz is the low-pass pass edge: no band below it to pass (order 0)", "f1",
       RefusalCheck::NothingToFilter},
      {"high-pass stop edge at 0", HighPass, 48000, 0, 1000, 0, 0, 1, 60,
       "f1 = 0 Hz is the high-pass stop edge: no band below it to stop (order 0)", "f1",
       RefusalCheck::NothingToFilter},
  };
  for (const auto& c : cases) {
    const FilterSpec spec =
        MakeSpec(c.type, FamilyCode::Butterworth, c.fs, c.f1, c.f2, c.f3, c.f4, c.apass, c.astop);
    const auto refusal = FindInvalidParameter(spec, c.type);
    // Must be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(refusal.has_value()) << c.name;
    EXPECT_EQ(refusal->text, c.text) << c.name;
    EXPECT_EQ(refusal->parameter, c.parameter) << c.name;
    EXPECT_EQ(refusal->check, c.check) << c.name;
  }
  // Depends on the first row of the table being a valid low-pass; a row put before it would change
  // what is tested here.
  EXPECT_FALSE(FindInvalidParameter(SpecOf(kCases[0]), LowPass).has_value());
}

TEST(SpecRules, EveryTypeStartsWithTheLevelRulesAndBoundsEachEdgeItUsesByHalfTheRate) {
  // Indexed by edge number less one, which the loop over e below relies on.
  const SpecRule halfFs[] = {R::F1AtMostHalfFs, R::F2AtMostHalfFs, R::F3AtMostHalfFs, R::F4AtMostHalfFs};
  for (const int32_t type : kResponseCodes) {
    const auto rules = RulesOf(type);
    const auto levels = LevelRules();
    // The three-iterator std::equal below reads as many rules as there are level rules, so a
    // shorter list would be read past its end.
    ASSERT_GE(rules.size(), levels.size());
    EXPECT_TRUE(std::equal(levels.begin(), levels.end(), rules.begin())) << type;
    const std::set<SpecRule> listed(rules.begin(), rules.end());
    // A set drops duplicates, so equal sizes mean that no rule is listed twice.
    EXPECT_EQ(listed.size(), rules.size()) << "type " << type << " lists a rule twice";
    const int edges = UsesFourEdges(type) ? 4 : 2;
    // Checks both directions: with two edges in use, the limits for f1 and f2 must be listed and
    // those for f3 and f4 must be absent.
    for (int e = 0; e < 4; ++e) EXPECT_EQ(listed.count(halfFs[e]) == 1, e < edges) << type << " f" << e + 1;
  }
  // Unknown codes have no rules to break, which is why the table's rows for types 0 and 5 count as
  // valid whatever their values.
  EXPECT_TRUE(RulesOf(0).empty());
  EXPECT_TRUE(RulesOf(5).empty());
}

TEST(SpecRules, SummariesAsTheHelpPrintsThem) {
  // Shorter than the rule list: f1 = -1 and f1 = 0 break two different rules in the table, but the
  // summary covers both with f1 > 0. The limit at fs/2 is left out as well.
  EXPECT_EQ(EdgeNeeds(LowPass), "f1 > 0, f2 > 0, f1 != f2");
  EXPECT_EQ(EdgeNeeds(HighPass), "f1 > 0, f2 > 0, f1 != f2");
  EXPECT_EQ(EdgeNeeds(BandPass), "all four > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4");
  EXPECT_EQ(EdgeNeeds(BandStop),
            "f1 >= 0, f2 > 0, f3 >= 0, f4 > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4");
  EXPECT_EQ(EdgeNeeds(0), "");
  // Astop > 0 is not spelled out, since it follows from Apass > 0 and Astop > Apass.
  EXPECT_EQ(LevelNeeds(), "Apass > 0, Astop > Apass and fs > 0");
  EXPECT_STREQ(RuleCondition(R::None), "");
  EXPECT_STREQ(RuleCondition(R::F2BelowF4), "f2 < f4");
}

}  // namespace
