/*
 * Parses a number field's text, moves the value within its limits and writes it back as text,
 * keeping no state. Both entry points read the decimal places from the incoming text and end in
 * the same clamp and format steps. The number of places therefore comes from what was typed, not
 * from the value.
 */
#include "ui/FieldText.h"

#include <algorithm>
#include <cmath>

#include "ui/TextNumbers.h"

DecimalPlaces FindDecimalPlaces(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return {};
  const auto after = static_cast<int64_t>(text.size()) - static_cast<int64_t>(point) - 1;
  return {true, static_cast<int32_t>(std::clamp<int64_t>(after, 0, INT32_MAX))};
}

double ClampToLimits(double value, const FieldLimits& limits) {
  // When the limits cross, the lower one wins because it is tested last: 7 with upper 5 and lower
  // 10 becomes 5, then 10.
  if (value > limits.upper) value = limits.upper;
  if (value < limits.lower) value = limits.lower;
  return value;
}

std::string FormatFieldValue(double value, const DecimalPlaces& places, bool allowDecimals) {
  if (places.pointSeen && allowDecimals) return FormatFixed(value, places.count);
  return FormatWhole(value);
}

std::string CommittedFieldText(std::string_view text, const FieldLimits& limits, bool allowDecimals) {
  const DecimalPlaces places = FindDecimalPlaces(text);
  const double value = ClampToLimits(TextToDouble(text), limits);
  // With an upper limit of 20, "99.50" ends as "20.00".
  return FormatFieldValue(value, places, allowDecimals);
}

std::string SteppedFieldText(std::string_view text, int32_t wheelDelta, const FieldLimits& limits,
                             bool allowDecimals) {
  const DecimalPlaces places = FindDecimalPlaces(text);
  const double value = TextToDouble(text);
  double stepped = value;
  if (places.pointSeen && allowDecimals) {
    // One unit of the last shown decimal place per notch, or 1.2 % of the
    // value per notch when that is more. pow underflows to 0 for very many
    // decimals, which leaves the relative step.
    const double unit = std::pow(10.0, -static_cast<double>(places.count));
    // One notch on "0.50" takes the first term and gives "0.51"; on "12.50" the second, 0.00125 *
    // 120, gives "12.65".
    const double perWheelUnit = std::max(unit / 120.0, std::fabs(value) * 0.0001);
    stepped = value + perWheelUnit * static_cast<double>(wheelDelta);
  } else {
    stepped = value + static_cast<double>(wheelDelta / 120);
  }
  return FormatFieldValue(ClampToLimits(stepped, limits), places, allowDecimals);
}
