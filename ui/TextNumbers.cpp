#include "ui/TextNumbers.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The "C" locale, made once and never changed.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches this thread to the "C" locale for the guard's lifetime, so that
// the C library's conversions read and write the point as decimal separator
// even when the host process runs in another locale.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}
  ~ScopedCLocale() {
    if (previous_) uselocale(previous_);
  }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

// The C conversions need a terminated text.
std::string Terminated(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

// snprintf into a field-sized buffer: the text is cut at the field's capacity,
// never written past it.
template <typename... Args>
std::string FormatCut(const char* format, Args... args) {
  const ScopedCLocale c;
  std::vector<char> buffer(kFieldTextCapacity, '\0');
  const int written = std::snprintf(buffer.data(), buffer.size(), format, args...);
  if (written < 0) return {};
  return std::string(buffer.data());
}

}  // namespace

double TextToDouble(std::string_view text) {
  const std::string terminated = Terminated(text);
  const ScopedCLocale c;
  const double value = std::strtod(terminated.c_str(), nullptr);
  return std::isnan(value) ? 0.0 : value;
}

int32_t TextToInt(std::string_view text) {
  const std::string terminated = Terminated(text);
  const ScopedCLocale c;
  errno = 0;
  // strtoll itself saturates at its own range (ERANGE); the result is then
  // clamped to 32 bits.
  const long long value = std::strtoll(terminated.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::optional<int32_t> DoubleToInt(double value) {
  if (std::isnan(value)) return std::nullopt;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string FormatFixed(double value, int32_t decimals) {
  // "%1.*f" with the count as argument formats exactly as the pattern
  // "%%1.%df" filled in with the count would.
  return FormatCut("%1.*f", decimals < 0 ? 0 : decimals, value);
}

std::string FormatWhole(double value) { return FormatCut("%1.f", value); }

std::string FormatShortest(double value) { return FormatCut("%g", value); }

std::string FormatInt(int32_t value) { return FormatCut("%d", value); }
