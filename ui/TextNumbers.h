#pragma once
// Conversions between the dialog's texts and numbers. Every conversion uses
// the "C" locale (the point is the decimal separator, whatever locale the
// host process runs in) and none of them can overflow: integers saturate at
// the 32-bit range and formatted texts are cut to what a field can hold.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A number field holds at most this many characters (plus the terminator).
constexpr size_t kFieldTextCapacity = 2048;
constexpr size_t kFieldTextMaxLength = kFieldTextCapacity - 1;

// The C library's text-to-double conversion: leading blanks skipped, the
// longest numeric prefix converted, 0.0 for text without a number. A text that
// spells "nan" is not a number either and also gives 0.0, so that a field's
// limits always hold for what it commits.
double TextToDouble(std::string_view text);

// The C library's text-to-integer conversion (leading blanks, sign, digits;
// the fraction is dropped), saturated at the 32-bit range instead of
// overflowing: "99999999999" gives 2147483647.
int32_t TextToInt(std::string_view text);

// Truncation toward zero, saturated at the 32-bit range; no value for NaN.
std::optional<int32_t> DoubleToInt(double value);

// "%1.<decimals>f": fixed point with exactly `decimals` digits after the point.
// The result is cut to kFieldTextMaxLength characters.
std::string FormatFixed(double value, int32_t decimals);
// "%1.f": fixed point rounded to a whole number, no point.
std::string FormatWhole(double value);
// "%g", as the dialog shows values it computed itself.
std::string FormatShortest(double value);
// "%d".
std::string FormatInt(int32_t value);
