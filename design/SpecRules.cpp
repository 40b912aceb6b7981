/*
 * Turns each SpecRule into a form, its quantities and its help text, and keeps the ordered rule
 * list of each response type. RulesOf hands out a list and FactsOf the table row of an entry; a
 * checker that stops at the first broken rule reports whichever comes first in the list, so the
 * order matters. EdgeNeeds and LevelNeeds walk the same lists to write the help's summaries, which
 * keeps text and checks in step. The tables are constants, so the spans and references handed out
 * stay valid.
 */
#include "design/SpecRules.h"

#include <array>
#include <vector>

#include "protocol/FilterCodes.h"

namespace {

using Q = SpecQuantity;
using F = RuleForm;
using R = SpecRule;

// Indexed by SpecRule.
constexpr RuleFacts kFacts[] = {
    {R::None, F::AboveZero, Q::Fs, Q::Fs, ""},
    {R::ApassAboveZero, F::AboveZero, Q::Apass, Q::Apass, "Apass > 0"},
    {R::AstopAboveZero, F::AboveZero, Q::Astop, Q::Astop, "Astop > 0"},
    {R::AstopAboveApass, F::RatioAboveOne, Q::Astop, Q::Apass, "Astop > Apass"},
    {R::FsAboveZero, F::AboveZero, Q::Fs, Q::Fs, "fs > 0"},
    {R::F1AtLeastZero, F::AtLeastZero, Q::F1, Q::F1, "f1 >= 0"},
    {R::F1AboveZero, F::AboveZero, Q::F1, Q::F1, "f1 > 0"},
    {R::F2AboveZero, F::AboveZero, Q::F2, Q::F2, "f2 > 0"},
    {R::F3AtLeastZero, F::AtLeastZero, Q::F3, Q::F3, "f3 >= 0"},
    {R::F3AboveZero, F::AboveZero, Q::F3, Q::F3, "f3 > 0"},
    {R::F4AboveZero, F::AboveZero, Q::F4, Q::F4, "f4 > 0"},
    {R::F1AtMostHalfFs, F::AtMostHalfFs, Q::F1, Q::Fs, "f1 <= fs/2"},
    {R::F2AtMostHalfFs, F::AtMostHalfFs, Q::F2, Q::Fs, "f2 <= fs/2"},
    {R::F3AtMostHalfFs, F::AtMostHalfFs, Q::F3, Q::Fs, "f3 <= fs/2"},
    {R::F4AtMostHalfFs, F::AtMostHalfFs, Q::F4, Q::Fs, "f4 <= fs/2"},
    {R::F1F2Differ, F::Differ, Q::F2, Q::F1, "f1 != f2"},
    {R::F3F4Differ, F::Differ, Q::F4, Q::F3, "f3 != f4"},
    {R::F1BelowF3, F::Above, Q::F3, Q::F1, "f1 < f3"},
    {R::F2BelowF3, F::Above, Q::F3, Q::F2, "f2 < f3"},
    {R::F1BelowF4, F::Above, Q::F4, Q::F1, "f1 < f4"},
    {R::F2BelowF4, F::Above, Q::F4, Q::F2, "f2 < f4"},
    {R::LowPassEdgeAboveZero, F::AboveZero, Q::F1, Q::F1, "f1 > 0"},
    {R::HighPassEdgeAboveZero, F::AboveZero, Q::F1, Q::F1, "f1 > 0"},
};

// FactsOf uses the enum value as an index, so a row out of place would give a rule the facts of
// another. This turns that mistake into a build error.
constexpr bool FactsInEnumOrder() {
  for (size_t i = 0; i < std::size(kFacts); ++i)
    if (static_cast<size_t>(kFacts[i].rule) != i) return false;
  return true;
}
static_assert(FactsInEnumOrder(), "kFacts lists every rule in the order of SpecRule");

// An array cannot be spliced into another's initialiser, so a macro puts the shared rules first in
// each list. Apass > 0 stands before the ratio rule, which divides by Apass.
#define VL_LEVEL_RULES R::ApassAboveZero, R::AstopAboveZero, R::AstopAboveApass, R::FsAboveZero

constexpr SpecRule kLevelRules[] = {VL_LEVEL_RULES};
// The edge rule comes last because f1 = 0 is the lower edge only once f2 > 0 and f1 != f2 hold.
// With f1 = 0 and f2 = 1000 the earlier edge rules pass and this one fails; f1 = -5 already stops
// at F1AtLeastZero.
constexpr SpecRule kLowPass[] = {VL_LEVEL_RULES,         R::F1AtLeastZero,  R::F2AboveZero,
                                 R::F1AtMostHalfFs,      R::F2AtMostHalfFs, R::F1F2Differ,
                                 R::LowPassEdgeAboveZero};
constexpr SpecRule kHighPass[] = {VL_LEVEL_RULES,          R::F1AtLeastZero,  R::F2AboveZero,
                                  R::F1AtMostHalfFs,       R::F2AtMostHalfFs, R::F1F2Differ,
                                  R::HighPassEdgeAboveZero};
constexpr SpecRule kBandPass[] = {VL_LEVEL_RULES,    R::F1AboveZero,    R::F2AboveZero,    R::F3AboveZero,
                                  R::F4AboveZero,    R::F1AtMostHalfFs, R::F2AtMostHalfFs, R::F3AtMostHalfFs,
                                  R::F4AtMostHalfFs, R::F1F2Differ,     R::F3F4Differ,     R::F1BelowF3,
                                  R::F2BelowF3,      R::F1BelowF4,      R::F2BelowF4};
// f1 may be 0 here, unlike in a band-pass. f3 = 0 passes its own bound but fails at F1BelowF3 at
// the latest, since f1 is at least 0 by then.
constexpr SpecRule kBandStop[] = {VL_LEVEL_RULES,    R::F1AtLeastZero,  R::F2AboveZero,    R::F3AtLeastZero,
                                  R::F4AboveZero,    R::F1AtMostHalfFs, R::F2AtMostHalfFs, R::F3AtMostHalfFs,
                                  R::F4AtMostHalfFs, R::F1F2Differ,     R::F3F4Differ,     R::F1BelowF3,
                                  R::F2BelowF3,      R::F1BelowF4,      R::F2BelowF4};

#undef VL_LEVEL_RULES

bool IsEdge(SpecQuantity q) { return q >= Q::F1; }
// Valid only when IsEdge holds: F3 gives 2, while a level would give a negative index.
int EdgeIndex(SpecQuantity q) { return static_cast<int>(q) - static_cast<int>(Q::F1); }

std::string Joined(const std::vector<std::string>& parts, const char* last) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The last separator replaces the comma before the final part: three parts with " and " read
    // "a, b and c", two read "a and b".
    if (i > 0) out += i + 1 == parts.size() ? last : ", ";
    out += parts[i];
  }
  return out;
}

}  // namespace

const RuleFacts& FactsOf(SpecRule rule) {
  // A negative value wraps to a huge index, so one comparison covers both ends; anything outside
  // the table gets the row of None.
  const auto index = static_cast<size_t>(rule);
  return index < std::size(kFacts) ? kFacts[index] : kFacts[0];
}

const char* QuantityName(SpecQuantity quantity) {
  constexpr const char* kNames[] = {"Apass", "Astop", "fs", "f1", "f2", "f3", "f4"};
  return kNames[static_cast<int>(quantity)];
}

const char* QuantityParameter(SpecQuantity quantity) {
  constexpr const char* kNames[] = {"apass", "astop", "fs", "f1", "f2", "f3", "f4"};
  return kNames[static_cast<int>(quantity)];
}

std::span<const SpecRule> RulesOf(int32_t responseType) {
  switch (responseType) {
    case ResponseCode::LowPass:
      return kLowPass;
    case ResponseCode::HighPass:
      return kHighPass;
    case ResponseCode::BandPass:
      return kBandPass;
    case ResponseCode::BandStop:
      return kBandStop;
    // An empty list has no rule to break, so a caller that must refuse an unknown type has to test
    // the code itself.
    default:
      return {};
  }
}

std::span<const SpecRule> LevelRules() { return kLevelRules; }

std::string EdgeNeeds(int32_t responseType) {
  // Each edge's bound (the strictest rule on it), the pairs that must
  // differ and the pairs that must be ordered, in the order of the rules.
  std::array<const RuleFacts*, 4> bound{};
  std::vector<std::string> differ;
  std::vector<const RuleFacts*> ordered;
  for (const SpecRule rule : RulesOf(responseType)) {
    const RuleFacts& f = FactsOf(rule);
    // Skips the level and rate rules, which also keeps EdgeIndex within the four slots.
    if (!IsEdge(f.subject)) continue;
    switch (f.form) {
      case F::AboveZero:
      case F::AtLeastZero: {
        const RuleFacts*& b = bound[EdgeIndex(f.subject)];
        // For a low-pass, f1 first gets "f1 >= 0" and the edge rule then replaces it with "f1 >
        // 0", giving "f1 > 0, f2 > 0, f1 != f2" in the end.
        if (b == nullptr || f.form == F::AboveZero) b = &f;
        break;
      }
      case F::Differ:
        differ.emplace_back(f.condition);
        break;
      case F::Above:
        ordered.push_back(&f);
        break;
      case F::RatioAboveOne:
      case F::AtMostHalfFs:
        break;
    }
  }
  std::vector<std::string> parts;
  // An empty slot counts as a no, so a type with two edges gets its bounds one by one, as does a
  // band-stop with its f1 >= 0.
  const bool allFourAboveZero = [&] {
    for (const RuleFacts* b : bound)
      if (b == nullptr || b->form != F::AboveZero) return false;
    return true;
  }();
  if (allFourAboveZero) {
    parts.emplace_back("all four > 0");
  } else {
    for (const RuleFacts* b : bound)
      if (b != nullptr) parts.emplace_back(b->condition);
  }
  parts.insert(parts.end(), differ.begin(), differ.end());
  // Both lower edges below both upper edges, said at once when every one
  // of the four comparisons is a rule.
  if (ordered.size() == 4) {
    // The count is proof enough only while the table holds just four rules of the form Above, one
    // for each lower and upper edge pair.
    parts.emplace_back("f1 and f2 below f3 and f4");
  } else {
    for (const RuleFacts* o : ordered) parts.emplace_back(o->condition);
  }
  return Joined(parts, ", ");
}

std::string LevelNeeds() {
  std::vector<std::string> parts;
  // Only the text leaves out Astop > 0; ValidateSpec still checks it.
  for (const SpecRule rule : kLevelRules)
    if (rule != R::AstopAboveZero) parts.emplace_back(RuleCondition(rule));
  return Joined(parts, " and ");
}
