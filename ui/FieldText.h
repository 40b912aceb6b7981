#pragma once
// What a number field turns its text into when the user commits it or turns
// the mouse wheel over it. Pure functions of the text and the field's
// settings, so the window class only moves texts in and out.
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

struct FieldLimits {
  double lower = -DBL_MAX;
  double upper = DBL_MAX;
};

// The decimal places a text shows: everything after its first point counts,
// digits or not ("1.5e3" shows 3).
struct DecimalPlaces {
  bool pointSeen = false;
  int32_t count = 0;
};
DecimalPlaces FindDecimalPlaces(std::string_view text);

// Above the upper limit gives the upper limit; then below the lower limit
// gives the lower limit.
double ClampToLimits(double value, const FieldLimits& limits);

// The text a field shows for `value`: with the shown decimal places when a
// point was seen and decimals are allowed, else as a whole number.
std::string FormatFieldValue(double value, const DecimalPlaces& places, bool allowDecimals);

// The committed form of a typed text: converted, clamped and reformatted.
// "12.50" stays "12.50", "12." becomes "12", ".5" becomes "0.5", "1.5e3"
// becomes "1500.000", "12abc" becomes "12".
std::string CommittedFieldText(std::string_view text, const FieldLimits& limits, bool allowDecimals);

// One wheel step of `wheelDelta` (120 per notch, positive away from the user)
// applied to the shown text. With decimals the step per wheel unit is the
// larger of one unit of the last shown decimal place / 120 and 0.01 % of the
// value; without, one whole unit per full notch (integer division, so a delta
// below 120 in magnitude moves nothing).
std::string SteppedFieldText(std::string_view text, int32_t wheelDelta, const FieldLimits& limits,
                             bool allowDecimals);
