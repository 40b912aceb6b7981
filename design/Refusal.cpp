/*
 * Turns a refusal's check into its fixed short name and builds the text of a reason from a printf
 * format.
 */
#include "design/Refusal.h"

#include <cstdarg>
#include <cstdio>

const char* RefusalCheckName(RefusalCheck check) {
  switch (check) {
    case RefusalCheck::None:
      return "";
    case RefusalCheck::Parameter:
      return "parameter";
    case RefusalCheck::NothingToFilter:
      return "nothing-to-filter";
    case RefusalCheck::Order:
      return "order";
    case RefusalCheck::Coefficients:
      return "coefficients";
    case RefusalCheck::BandCentre:
      return "band-centre";
    case RefusalCheck::PoleRadius:
      return "pole-radius";
    case RefusalCheck::RoundingNoise:
      return "rounding-noise";
    case RefusalCheck::RealisedResponse:
      return "realised-response";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

// vsnprintf cuts a longer text to 767 characters and its terminator, so an overlong reason loses
// its end.
std::string FormatReason(const char* format, ...) {
  char text[768];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}
