/*
 * Holds the arithmetic the filter designs share: edges in Hz become prototype frequencies, levels
 * in dB become ripple factors, and finished coefficients go into flat arrays of five per section.
 */
#include "design/DesignMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

double PrewarpedFrequency(double sigma, double f, double fs) {
  // An edge at fs/2 takes the double nearest pi/2, which lies below pi/2:
  // pi * f / fs may round above it, where tan turns hugely negative and the
  // order estimate collapses to 0.
  const double angle = 2.0 * f == fs ? kPi / 2.0 : kPi * f / fs;
  // A sigma of -1 gives the reciprocal, which inverts the axis for high-pass: f = fs/6 gives 0.577
  // with sigma 1 and 1.732 with -1.
  return std::pow(std::tan(angle), sigma);
}

double RippleFactor(double levelDb) { return std::sqrt(std::pow(10.0, levelDb / 10.0) - 1.0); }

double LevelGain(double levelDb) { return std::pow(10.0, -levelDb / 20.0); }

// Needs x >= 1; below that the root is NaN.
double AcoshByLog(double x) { return std::log(x + std::sqrt(x * x - 1.0)); }

double AsinhByLog(double x) { return std::log(x + std::sqrt(x * x + 1.0)); }

double BandAngle(double f, double fs) { return 2.0 * kPi * f / fs; }

double BandAlpha(double fs, double fpl, double fph) {
  const double wl = BandAngle(fpl, fs);
  const double wh = BandAngle(fph, fs);
  return std::sin(wl + wh) / (std::sin(wl) + std::sin(wh));
}

double BandPassLambda(double alpha, double f, double fs) {
  const double w = BandAngle(f, fs);
  return std::fabs((alpha - std::cos(w)) / std::sin(w));
}

double BandStopLambda(double alpha, double f, double fs) {
  const double w = BandAngle(f, fs);
  return std::fabs(std::sin(w) / (std::cos(w) - alpha));
}

BandPrototypeEdges BandEdges(int32_t responseType, const DesignEdges& edges) {
  const double fs = edges.fs;
  const double alpha = BandAlpha(fs, edges.pass, edges.passHigh);
  const auto lambda = [&](double f) {
    return IsBandStop(responseType) ? BandStopLambda(alpha, f, fs) : BandPassLambda(alpha, f, fs);
  };
  // Alpha makes both pass edges map to the same magnitude, so one is enough; the smaller stop
  // value is the stricter demand. For fs = 48000, band-pass edges 8000 and 16000 give alpha 0 and
  // 0.577; stops 4000 and 21000 give 1.732 and 2.414, so 1.732 is kept.
  return {alpha, lambda(edges.passHigh), std::min(lambda(edges.stop), lambda(edges.stopHigh))};
}

// For j from 1 to n/2 the angle lies between pi/2 and pi, so its cosine is negative: j = 1, n = 2
// gives 3 pi/4.
double PoleAngle(int32_t j, int32_t n) {
  return (2.0 * static_cast<double>(j) + static_cast<double>(n) - 1.0) * kPi / (2.0 * static_cast<double>(n));
}

// Does no bounds check: the arrays must already reach element 5s + 4.
void WriteSection(SectionSet& sections, int32_t s, const SectionTaps& b, const SectionTaps& a) {
  const auto base = static_cast<std::ptrdiff_t>(s) * 5;
  std::copy(b.begin(), b.end(), sections.b.begin() + base);
  std::copy(a.begin(), a.end(), sections.a.begin() + base);
}

void WriteGainSection(SectionSet& sections, double gain) {
  WriteSection(sections, 0, {gain, 0, 0, 0, 0}, {1, 0, 0, 0, 0});
}
