/*
 * Keeps the analog factors and the extended-precision centre of a band design. The record is sized
 * from lastSection, so the order must be stored before it is begun, and begun before factors are
 * recorded.
 */
#include "design/BandRealisation.h"

#include <cmath>
#include <numbers>

#include "design/Cascade.h"

long double WideBandAlpha(double fs, double fpl, double fph) {
  const long double pi = std::numbers::pi_v<long double>;
  const long double wl = 2 * pi * static_cast<long double>(fpl) / static_cast<long double>(fs);
  const long double wh = 2 * pi * static_cast<long double>(fph) / static_cast<long double>(fs);
  return std::sin(wl + wh) / (std::sin(wl) + std::sin(wh));
}

void BeginBandRealisation(Cascade& cascade, bool bandStop, double fs, double fpl, double fph) {
  cascade.band.bandStop = bandStop;
  cascade.band.alpha = WideBandAlpha(fs, fpl, fph);
  // Widened before adding 1 so the sum cannot overflow; lastSection = 2 gives three zero factors.
  const int64_t count = static_cast<int64_t>(cascade.sections.lastSection) + 1;
  cascade.band.factors.assign(static_cast<size_t>(count > 0 ? count : 0), AnalogQuadratic{});
}

// An index outside the sized record is silently ignored.
void RecordBandFactor(Cascade& cascade, int32_t s, const AnalogQuadratic& factor) {
  if (s >= 0 && static_cast<size_t>(s) < cascade.band.factors.size())
    cascade.band.factors[static_cast<size_t>(s)] = factor;
}
