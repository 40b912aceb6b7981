#pragma once
// The rules a specification must meet for its response type: one enum, each
// rule with the condition the help and the README write for it, each type's
// rules in the order they are checked, and the summaries of them that the
// help prints. Validation.h applies them.
#include <cstdint>
#include <span>
#include <string>

enum class SpecRule : int32_t {
  None,  // no rule broken
  ApassAboveZero,
  AstopAboveZero,
  AstopAboveApass,  // checked as the ratio Astop / Apass above 1
  FsAboveZero,
  F1AtLeastZero,
  F1AboveZero,
  F2AboveZero,
  F3AtLeastZero,
  F3AboveZero,
  F4AboveZero,
  F1AtMostHalfFs,
  F2AtMostHalfFs,
  F3AtMostHalfFs,
  F4AtMostHalfFs,
  F1F2Differ,
  F3F4Differ,
  F1BelowF3,
  F2BelowF3,
  F1BelowF4,
  F2BelowF4,
  // f1 at 0 Hz, once the rules before it hold, is the lower edge: the pass
  // edge of a low-pass and the stop edge of a high-pass, which leaves no
  // band below it to pass (or to stop).
  LowPassEdgeAboveZero,
  HighPassEdgeAboveZero,
};

// The quantities the rules compare; edges F1..F4 in order.
enum class SpecQuantity : int8_t { Apass, Astop, Fs, F1, F2, F3, F4 };

// The name texts give a quantity ("Apass", "fs", "f1") and the one a
// refusal's parameter holds ("apass", "fs", "f1").
const char* QuantityName(SpecQuantity quantity);
const char* QuantityParameter(SpecQuantity quantity);

// What a rule asks of its quantities.
enum class RuleForm : int8_t {
  AboveZero,      // subject > 0
  AtLeastZero,    // subject >= 0
  RatioAboveOne,  // subject / other > 1
  AtMostHalfFs,   // subject <= fs / 2
  Differ,         // other != subject
  Above,          // subject > other
};

struct RuleFacts {
  SpecRule rule;
  RuleForm form;
  SpecQuantity subject;   // what a broken rule is about
  SpecQuantity other;     // the quantity compared with, where the form has one
  const char* condition;  // as the help writes it: "f1 >= 0", "f1 != f2", "f1 < f3"
};

const RuleFacts& FactsOf(SpecRule rule);
// The rule's condition ("" for None).
inline const char* RuleCondition(SpecRule rule) { return FactsOf(rule).condition; }

// The rules of a response type (codes of ResponseCode) in the order they are
// checked, the level and rate rules first; empty for an unknown type.
std::span<const SpecRule> RulesOf(int32_t responseType);
// The level and rate rules every type starts with.
std::span<const SpecRule> LevelRules();

// What a type's rules ask of its edges beside "at most fs/2", e.g. "all four
// > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4"; empty for an unknown
// type. An edge's strongest bound stands for the weaker (f1 > 0 for f1 >= 0).
std::string EdgeNeeds(int32_t responseType);
// What every type asks of the levels and the rate: "Apass > 0, Astop > Apass
// and fs > 0" (Astop > 0 follows from the two and is left out).
std::string LevelNeeds();
