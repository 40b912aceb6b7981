/*
 * Computes the complex frequency response of a filter cascade on an even grid from 0 to half the
 * sampling rate. EvaluateResponse fills the unit-circle points, then their reciprocals, then
 * multiplies each section's numerator over denominator into a running product. All steps share the
 * arrays in ResponseBuffers, so the points and reciprocals must be filled before EvaluateTaps
 * reads them.
 */
#include "response/EvaluateResponse.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr double kInverseFloor = 1e-13;
constexpr double kDenominatorFloor = 1e-8;

// Complex products written out, so the result is the plain
// (ac - bd, ad + bc) for every input, NaN and infinity included.
std::complex<double> Multiply(std::complex<double> x, std::complex<double> y) {
  return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}

// Angle of bin k, computed through the bin's frequency in Hz the way the
// grid is defined; a sampling rate that is not a positive number falls back
// to the same angle without it.
double BinAngle(int32_t k, int32_t binCount, double fs) {
  // Bin 0 leaves early, so a grid of one bin never divides by zero steps. With 5 bins at 48000 Hz,
  // bin 2 lies at 12000 Hz and gets pi / 2.
  if (k == 0) return 0.0;
  const double steps = static_cast<double>(binCount - 1);
  if (std::isfinite(fs) && fs > 0.0) {
    const double f = (fs * 0.5 / steps) * static_cast<double>(k);
    return f * 2.0 * std::numbers::pi / fs;
  }
  return std::numbers::pi * static_cast<double>(k) / steps;
}

void FillGrid(ResponseBuffers& buffers, double fs) {
  for (int32_t k = 0; k < buffers.binCount; ++k) {
    const double omega = BinAngle(k, buffers.binCount, fs);
    buffers.binOmega[static_cast<size_t>(k)] = omega;
    buffers.unitPoints[static_cast<size_t>(k)] = {std::cos(omega), std::sin(omega)};
  }
}

// Orders 4 and 5 both ask for 3 sections, cut to what both arrays hold. A negative order gives
// none.
size_t SectionsToEvaluate(const SectionSet& sections) {
  if (sections.designedOrder < 0) return 0;
  const size_t wanted = static_cast<size_t>(sections.designedOrder / 2) + 1;
  const size_t stored = std::min(sections.a.size(), sections.b.size()) / 5;
  return std::min(wanted, stored);
}

}  // namespace

std::complex<double> FlooredReciprocal(std::complex<double> v, double t) {
  const double re = v.real();
  const double im = v.imag();
  const double magnitude2 = re * re + im * im;
  if (magnitude2 == 0.0) return {1.0 / t, 0.0};
  if (magnitude2 < t * t) {
    const double scale = t * std::sqrt(magnitude2);
    return {re / scale, -im / scale};
  }
  return {re / magnitude2, -im / magnitude2};
}

void FillInversePoints(ResponseBuffers& buffers) {
  const size_t count = std::min({static_cast<size_t>(std::max(buffers.binCount, 0)),
                                 buffers.unitPoints.size(), buffers.inversePoints.size()});
  for (size_t k = 0; k < count; ++k)
    buffers.inversePoints[k] = FlooredReciprocal(buffers.unitPoints[k], kInverseFloor);
}

void EvaluateTaps(const std::array<double, 5>& taps, ResponseBuffers& buffers,
                  std::vector<std::complex<double>>& into) {
  const size_t count = std::min({static_cast<size_t>(std::max(buffers.binCount, 0)),
                                 buffers.unitPoints.size(), buffers.inversePoints.size(), into.size()});
  for (size_t k = 0; k < count; ++k) {
    const std::complex<double> w = buffers.inversePoints[k];
    std::complex<double> value{0.0, 0.0};
    // Horner's scheme in w, from the highest tap down: taps 1, 2, 0, 0, 0 at w = -1 give -1.
    for (int m = 4; m >= 0; --m) {
      value = Multiply(value, w);
      value = {value.real() + taps[static_cast<size_t>(m)], value.imag()};
    }
    into[k] = value;
  }
}

void EvaluateResponse(ResponseBuffers& buffers, const SectionSet& sections, double fs) {
  if (!buffers.Made()) return;
  FillGrid(buffers, fs);
  // w_k depends only on the grid, so it is computed once for every
  // polynomial of this evaluation.
  FillInversePoints(buffers);
  // The product starts at 1, which is also the response when no section is evaluated.
  std::fill(buffers.complexResponse.begin(), buffers.complexResponse.end(), std::complex<double>{1.0, 0.0});

  const size_t count = SectionsToEvaluate(sections);
  for (size_t s = 0; s < count; ++s) {
    std::copy_n(sections.b.begin() + static_cast<std::ptrdiff_t>(5 * s), 5, buffers.numeratorTaps.begin());
    std::copy_n(sections.a.begin() + static_cast<std::ptrdiff_t>(5 * s), 5, buffers.denominatorTaps.begin());
    EvaluateTaps(buffers.numeratorTaps, buffers, buffers.numeratorValues);
    EvaluateTaps(buffers.denominatorTaps, buffers, buffers.denominatorValues);
    for (size_t k = 0; k < buffers.complexResponse.size(); ++k) {
      const std::complex<double> inverse = FlooredReciprocal(buffers.denominatorValues[k], kDenominatorFloor);
      // Reuses the denominator array for the section's quotient, so afterwards it no longer holds
      // denominator values.
      buffers.denominatorValues[k] = Multiply(inverse, buffers.numeratorValues[k]);
      buffers.complexResponse[k] = Multiply(buffers.complexResponse[k], buffers.denominatorValues[k]);
    }
  }
}
