#pragma once
// How the response type reads in the response report's title and the
// plugin UI's: "low-pass", "high-pass", "band-pass", "band-stop".
#include <virelance/Design.h>

constexpr const char* FilterTypeText(virelance::ResponseType type) {
  switch (type) {
    case virelance::ResponseType::LowPass:
      return "low-pass";
    case virelance::ResponseType::HighPass:
      return "high-pass";
    case virelance::ResponseType::BandPass:
      return "band-pass";
    case virelance::ResponseType::BandStop:
      return "band-stop";
  }
  return "of no known type";
}
