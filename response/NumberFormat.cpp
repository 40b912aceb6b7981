#include "response/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int kPrecision = 6;
constexpr size_t kExponentDigits = 3;

// std::to_chars with a precision formats as printf does in the "C" locale.
std::string ToChars(double v, std::chars_format format, int precision) {
  // Room for the longest "%f": 309 integer digits, sign, point, 6 decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, format, precision);
  if (result.ec != std::errc()) return {};
  return std::string(buffer.data(), result.ptr);
}

const char* NonFinite(double v) {
  if (std::isnan(v)) return "nan";
  return v < 0 ? "-inf" : "inf";
}

}  // namespace

std::string FormatG(double v) {
  if (!std::isfinite(v)) return NonFinite(v);
  std::string text = ToChars(v, std::chars_format::general, kPrecision);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "e", sign, then the digits: pad them with leading zeros to three.
  const size_t digits = text.size() - (e + 2);
  if (digits < kExponentDigits) text.insert(e + 2, kExponentDigits - digits, '0');
  return text;
}

std::string FormatF(double v) {
  if (!std::isfinite(v)) return NonFinite(v);
  return ToChars(v, std::chars_format::fixed, kPrecision);
}

std::string FormatFixedDecimals(double v, int decimals) {
  return ToChars(v, std::chars_format::fixed, std::clamp(decimals, 0, kPrecision));
}
