/*
 * Turns control port values into a design specification by way of ToFilterSettings, passing an
 * empty result on.
 */
#include "lv2/DesignRequest.h"

std::optional<virelance::Specification> DesignRequestOf(const ControlValues& ports, double rate) {
  const auto settings = ToFilterSettings(ports);
  if (!settings) return std::nullopt;
  virelance::Specification spec;
  // The casts rely on both sides numbering their families and types alike.
  spec.family = static_cast<virelance::Family>(settings->family);
  spec.type = static_cast<virelance::ResponseType>(settings->responseType);
  spec.f1 = settings->f1;
  spec.f2 = settings->f2;
  spec.f3 = settings->f3;
  spec.f4 = settings->f4;
  spec.apass = settings->apass;
  spec.astop = settings->astop;
  spec.sampleRate = rate;
  return spec;
}
