#pragma once
// Why a specification was not designed: which check refused it, one line
// that says so with its numbers, and the numbers by name (for a program
// that reads them, such as a JSON report).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class RefusalCheck : int32_t {
  None,              // not refused
  Parameter,         // a parameter breaks a rule of its response type
  NothingToFilter,   // the edges leave no band to pass or to stop
  Order,             // the order needed is above the cap, or not a finite number
  Coefficients,      // the design formulas overflowed
  BandCentre,        // the pass band reaches 0 Hz or fs/2 and folds the band mapping onto z = +-1
  PoleRadius,        // a pole lies on, outside or within the margin of the unit circle
  RoundingNoise,     // the sections' rounding noise would rise above the level asked for
  RealisedResponse,  // the sections, rounded to double, leave the typed tolerance scheme
};

// A short stable name of the check: "parameter", "nothing-to-filter",
// "order", "coefficients", "band-centre", "pole-radius", "rounding-noise",
// "realised-response" ("" for None).
const char* RefusalCheckName(RefusalCheck check);

struct RefusalFigure {
  std::string name;
  double value = 0.0;
};

struct Refusal {
  Refusal() = default;
  Refusal(RefusalCheck why, std::string line, std::vector<RefusalFigure> numbers = {}, std::string about = {})
      : check(why), text(std::move(line)), figures(std::move(numbers)), parameter(std::move(about)) {}

  RefusalCheck check = RefusalCheck::None;
  std::string text;  // one line, no final full stop
  std::vector<RefusalFigure> figures;
  std::string parameter;  // the parameter a broken rule is about ("f4", "astop"), else empty
};

// printf-style formatting of a reason's text.
std::string FormatReason(const char* format, ...) __attribute__((format(printf, 1, 2)));
