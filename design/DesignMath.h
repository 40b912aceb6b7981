#pragma once
// Quantities shared by the design routines: pre-warped frequencies, ripple
// factors, the logarithmic inverse hyperbolic functions, the centre
// parameter and prototype frequencies of the low-pass-to-band mapping, and
// the pole angles of the prototypes.
#include <array>
#include <cstdint>
#include <numbers>

#include "protocol/FilterCodes.h"
#include "design/DesignArguments.h"
#include "design/SectionSet.h"

constexpr double kPi = std::numbers::pi;

// The sign sigma of a response type: +1 for low-pass and band-pass, -1 for
// their mirrors, high-pass and band-stop.
constexpr double ResponseSign(int32_t responseType) {
  return responseType == ResponseCode::HighPass || responseType == ResponseCode::BandStop ? -1.0 : 1.0;
}
constexpr bool IsBandStop(int32_t responseType) { return responseType == ResponseCode::BandStop; }

// (tan(pi f / fs))^sigma: the bilinear pre-warped frequency for sigma = +1
// (low-pass), its reciprocal for sigma = -1 (high-pass).
double PrewarpedFrequency(double sigma, double f, double fs);
// sqrt(10^(level/10) - 1): the ripple factor of a level in dB.
double RippleFactor(double levelDb);
// 10^(-level/20): the linear gain of a level in dB below unity.
double LevelGain(double levelDb);
// ln(x + sqrt(x^2 - 1)) and ln(x + sqrt(x^2 + 1)).
double AcoshByLog(double x);
double AsinhByLog(double x);

// Angle 2 pi f / fs of a frequency.
double BandAngle(double f, double fs);
// sin(w(fpl) + w(fph)) / (sin w(fpl) + sin w(fph)): the centre parameter of
// the low-pass-to-band transformation.
double BandAlpha(double fs, double fpl, double fph);
// |(alpha - cos w) / sin w|: prototype frequency of f for band-pass.
double BandPassLambda(double alpha, double f, double fs);
// |sin w / (cos w - alpha)|: prototype frequency of f for band-stop.
double BandStopLambda(double alpha, double f, double fs);

// The band edges in prototype terms: the centre parameter, the pass edge
// Lambda(passHigh) (equal to Lambda(pass) by the choice of alpha) and the
// more demanding stop edge min(Lambda(stop), Lambda(stopHigh)).
struct BandPrototypeEdges {
  double alpha;
  double passEdge;
  double stopEdge;
};
// Band-stop for BandStop, band-pass otherwise.
BandPrototypeEdges BandEdges(int32_t responseType, const DesignEdges& edges);

// Pole angle (2j + N - 1) pi / (2N) of section j of an order-N prototype.
double PoleAngle(int32_t j, int32_t n);

using SectionTaps = std::array<double, 5>;
// Writes b and a of section s (positions 5s..5s+4); s must be a section of
// the allocated cascade.
void WriteSection(SectionSet& sections, int32_t s, const SectionTaps& b, const SectionTaps& a);
// The single gain section b = [gain], a = [1] of an even (or zero) order.
void WriteGainSection(SectionSet& sections, double gain);
