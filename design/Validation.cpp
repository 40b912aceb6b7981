#include "design/Validation.h"

#include <string>
#include <vector>

namespace {

// Each predicate is true only for numbers that meet it, so NaN fails.
bool Positive(double x) { return x > 0.0; }
bool NonNegative(double x) { return x >= 0.0; }
bool AtMost(double x, double limit) { return x <= limit; }
bool Distinct(double x, double y) { return x < y || x > y; }

// One rule of a response type: whether it holds, the parameter it is about
// and what it asks, with the values concerned.
struct Rule {
  bool holds;
  const char* parameter;
  std::string text;
  RefusalCheck check = RefusalCheck::Parameter;
};

std::string Value(const char* name, double v, const char* unit) {
  return FormatReason("%s = %.12g%s", name, v, unit);
}

// Rules shared by every response type: the levels, their ratio and fs.
void LevelsAndRate(const FilterSpec& s, std::vector<Rule>& rules) {
  rules.push_back({Positive(s.apass), "apass", Value("Apass", s.apass, " dB") + " must be above 0 dB"});
  rules.push_back({Positive(s.astop), "astop", Value("Astop", s.astop, " dB") + " must be above 0 dB"});
  rules.push_back({s.astop / s.apass > 1.0, "astop",
                   Value("Astop", s.astop, " dB") + " must be above " + Value("Apass", s.apass, " dB")});
  rules.push_back({Positive(s.fs), "fs", Value("fs", s.fs, " Hz") + " must be above 0 Hz"});
}

void EdgeAtMostNyquist(const FilterSpec& s, const char* name, double f, std::vector<Rule>& rules) {
  rules.push_back({AtMost(f, s.fs / 2.0), name,
                   Value(name, f, " Hz") + FormatReason(" must be at most fs/2 = %.12g Hz", s.fs / 2.0)});
}

std::vector<Rule> LowHighRules(const FilterSpec& s, bool highPass) {
  std::vector<Rule> rules;
  LevelsAndRate(s, rules);
  rules.push_back({NonNegative(s.f1), "f1", Value("f1", s.f1, " Hz") + " must be at least 0 Hz"});
  rules.push_back({Positive(s.f2), "f2", Value("f2", s.f2, " Hz") + " must be above 0 Hz"});
  EdgeAtMostNyquist(s, "f1", s.f1, rules);
  EdgeAtMostNyquist(s, "f2", s.f2, rules);
  rules.push_back({Distinct(s.f1, s.f2), "f2", FormatReason("f1 and f2 must differ (both %.12g Hz)", s.f1)});
  // The lower edge is the pass edge of a low-pass and the stop edge of a
  // high-pass; at 0 Hz it leaves no band to pass (or to stop): the order
  // estimate is 0 and the design would be a plain gain.
  const bool lowerAtZero = s.f1 == 0.0 || s.f2 == 0.0;
  const char* lower = s.f1 == 0.0 ? "f1" : "f2";
  rules.push_back({!lowerAtZero, lower,
                   std::string(lower) +
                       (highPass ? " = 0 Hz is the high-pass stop edge: no band below it to stop (order 0)"
                                 : " = 0 Hz is the low-pass pass edge: no band below it to pass (order 0)"),
                   RefusalCheck::NothingToFilter});
  return rules;
}

// Band types: f1 and f3 may be 0 Hz for band-stop only; both lower edges
// must lie below both upper edges.
std::vector<Rule> BandRules(const FilterSpec& s, bool bandStop) {
  std::vector<Rule> rules;
  LevelsAndRate(s, rules);
  const auto lowerEdge = [&](const char* name, double f) {
    if (bandStop)
      rules.push_back({NonNegative(f), name, Value(name, f, " Hz") + " must be at least 0 Hz"});
    else
      rules.push_back({Positive(f), name, Value(name, f, " Hz") + " must be above 0 Hz"});
  };
  lowerEdge("f1", s.f1);
  rules.push_back({Positive(s.f2), "f2", Value("f2", s.f2, " Hz") + " must be above 0 Hz"});
  lowerEdge("f3", s.f3);
  rules.push_back({Positive(s.f4), "f4", Value("f4", s.f4, " Hz") + " must be above 0 Hz"});
  EdgeAtMostNyquist(s, "f1", s.f1, rules);
  EdgeAtMostNyquist(s, "f2", s.f2, rules);
  EdgeAtMostNyquist(s, "f3", s.f3, rules);
  EdgeAtMostNyquist(s, "f4", s.f4, rules);
  rules.push_back({Distinct(s.f1, s.f2), "f2", FormatReason("f1 and f2 must differ (both %.12g Hz)", s.f1)});
  rules.push_back({Distinct(s.f3, s.f4), "f4", FormatReason("f3 and f4 must differ (both %.12g Hz)", s.f3)});
  const struct {
    const char* lowName;
    double low;
    const char* highName;
    double high;
  } pairs[] = {
      {"f1", s.f1, "f3", s.f3}, {"f2", s.f2, "f3", s.f3}, {"f1", s.f1, "f4", s.f4}, {"f2", s.f2, "f4", s.f4}};
  for (const auto& p : pairs)
    rules.push_back({p.low < p.high, p.highName,
                     Value(p.highName, p.high, " Hz") + " must be above " + Value(p.lowName, p.low, " Hz") +
                         ": both lower edges (f1, f2) lie below both upper edges (f3, f4)"});
  return rules;
}

std::vector<Rule> RulesFor(const FilterSpec& spec, int32_t responseType) {
  switch (responseType) {
    case ResponseCode::LowPass:
      return LowHighRules(spec, false);
    case ResponseCode::HighPass:
      return LowHighRules(spec, true);
    case ResponseCode::BandPass:
      return BandRules(spec, false);
    case ResponseCode::BandStop:
      return BandRules(spec, true);
    default:
      return {};
  }
}

}  // namespace

std::optional<Refusal> FindInvalidParameter(const FilterSpec& spec, int32_t responseType) {
  for (const Rule& rule : RulesFor(spec, responseType))
    if (!rule.holds) return Refusal{rule.check, rule.text, {}, rule.parameter};
  return std::nullopt;
}

bool ValidateSpec(const FilterSpec& spec, int32_t responseType) {
  return !FindInvalidParameter(spec, responseType).has_value();
}
