/*
 * Checks a specification against its type's rules and words the refusal for the first one broken.
 * ValidateSpec walks RulesOf and tests each row with Holds; RuleRefusal builds the text from the
 * same row, and FindInvalidParameter joins the two. A new RuleForm needs a case in both Holds and
 * RefusalText.
 */
#include "design/Validation.h"

#include <string>

namespace {

// The fields of the quantities, in the order of SpecQuantity.
constexpr double FilterSpec::*kFields[] = {&FilterSpec::apass, &FilterSpec::astop, &FilterSpec::fs,
                                           &FilterSpec::f1,    &FilterSpec::f2,    &FilterSpec::f3,
                                           &FilterSpec::f4};

// The enum value indexes kFields, so that array must follow the order of SpecQuantity.
double ValueOf(const FilterSpec& s, SpecQuantity q) { return s.*kFields[static_cast<int>(q)]; }

const char* UnitOf(SpecQuantity q) {
  return q == SpecQuantity::Apass || q == SpecQuantity::Astop ? " dB" : " Hz";
}

// Each comparison is true only for numbers that meet it, so NaN fails.
bool Holds(const RuleFacts& f, const FilterSpec& s) {
  const double x = ValueOf(s, f.subject);
  // Rules about one quantity still name a valid other, so this read is harmless for them.
  const double y = ValueOf(s, f.other);
  switch (f.form) {
    case RuleForm::AboveZero:
      return x > 0.0;
    case RuleForm::AtLeastZero:
      return x >= 0.0;
    case RuleForm::RatioAboveOne:
      // Apass > 0 is checked earlier in each list, so the divisor is positive here.
      return x / y > 1.0;
    case RuleForm::AtMostHalfFs:
      return x <= s.fs / 2.0;
    case RuleForm::Differ:
      // Written as two comparisons because x != y would be true for NaN.
      return x < y || x > y;
    case RuleForm::Above:
      return x > y;
  }
  return false;
}

std::string Value(const FilterSpec& s, SpecQuantity q) {
  return FormatReason("%s = %.12g%s", QuantityName(q), ValueOf(s, q), UnitOf(q));
}

std::string RefusalText(const RuleFacts& f, const FilterSpec& s) {
  // These two rules have the form AboveZero and would otherwise read "f1 = 0 Hz must be above 0
  // Hz", hiding that the design has nothing to filter.
  switch (f.rule) {
    case SpecRule::LowPassEdgeAboveZero:
      return "f1 = 0 Hz is the low-pass pass edge: no band below it to pass (order 0)";
    case SpecRule::HighPassEdgeAboveZero:
      return "f1 = 0 Hz is the high-pass stop edge: no band below it to stop (order 0)";
    default:
      break;
  }
  const std::string subject = Value(s, f.subject);
  switch (f.form) {
    case RuleForm::AboveZero:
      return subject + " must be above 0" + UnitOf(f.subject);
    case RuleForm::AtLeastZero:
      return subject + " must be at least 0" + UnitOf(f.subject);
    case RuleForm::RatioAboveOne:
      return subject + " must be above " + Value(s, f.other);
    case RuleForm::AtMostHalfFs:
      return subject + FormatReason(" must be at most fs/2 = %.12g Hz", s.fs / 2.0);
    case RuleForm::Differ:
      // The rule breaks on equal values, so one number serves for both names.
      return FormatReason("%s and %s must differ (both %.12g Hz)", QuantityName(f.other),
                          QuantityName(f.subject), ValueOf(s, f.other));
    case RuleForm::Above:
      return subject + " must be above " + Value(s, f.other) +
             ": both lower edges (f1, f2) lie below both upper edges (f3, f4)";
  }
  return {};
}

}  // namespace

SpecValidity ValidateSpec(const FilterSpec& spec, int32_t responseType) {
  // Stops at the first failure, as later rules rely on earlier ones.
  for (const SpecRule rule : RulesOf(responseType))
    if (!Holds(FactsOf(rule), spec)) return {rule};
  return {};
}

Refusal RuleRefusal(SpecRule rule, const FilterSpec& spec) {
  const RuleFacts& f = FactsOf(rule);
  const bool nothingToFilter =
      rule == SpecRule::LowPassEdgeAboveZero || rule == SpecRule::HighPassEdgeAboveZero;
  return Refusal{nothingToFilter ? RefusalCheck::NothingToFilter : RefusalCheck::Parameter,
                 RefusalText(f, spec),
                 {},
                 QuantityParameter(f.subject)};
}

std::optional<Refusal> FindInvalidParameter(const FilterSpec& spec, int32_t responseType) {
  const SpecValidity validity = ValidateSpec(spec, responseType);
  // Past this test, broken names a real rule, never None.
  if (validity) return std::nullopt;
  return RuleRefusal(validity.broken, spec);
}
