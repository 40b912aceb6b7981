/*
 * Turns one analog pole or pole pair into digital coefficients by substituting the mapping for s
 * and collecting powers of z^-1. Each substitution gives s = 1 at z^-1 = 0, so the analog
 * denominator at s = 1 is the divisor that makes a0 equal 1.
 */
#include "design/AllPoleSections.h"

PrototypeSection AllPoleRealPole(const PrototypeMapping& mapping, double q) {
  const double g = q / (q + 1.0);
  const double alpha = mapping.alpha;
  switch (mapping.responseType) {
    case ResponseCode::BandPass:
      return {{g, 0, -g, 0, 0}, {1, -2.0 * alpha / (q + 1.0), (1.0 - q) / (q + 1.0), 0, 0}, {}};
    case ResponseCode::BandStop:
      return {
          {g, -2.0 * alpha * g, g, 0, 0}, {1, -2.0 * alpha * q / (q + 1.0), (q - 1.0) / (q + 1.0), 0, 0}, {}};
    default:
      return LowHighRealPole(mapping.sigma, g);
  }
}

// By the code, re carries its sign: the denominator is s^2 - 2 re s + m, so a stable pair has re <
// 0. With re = -0.7071 and m = 1, d = 3.414 and h = 0.293.
PrototypeSection AllPolePair(const PrototypeMapping& mapping, double re, double m) {
  const double sigma = mapping.sigma, alpha = mapping.alpha;
  const double d = 1.0 - 2.0 * re + m;
  const double h = m / d;
  // The z^-2 coefficient of (1 - 2 alpha z^-1 + z^-2)^2.
  const double k4 = 4.0 * alpha * alpha + 2.0;
  const AnalogQuadratic factor{0, m, 1, -2.0 * re, m};
  switch (mapping.responseType) {
    case ResponseCode::BandPass:
      return {{h, 0, h * -2.0, 0, h},
              {1, 4.0 * alpha * (re - 1.0) / d, (k4 - 2.0 * m) / d, -4.0 * alpha * (re + 1.0) / d,
               (m + 2.0 * re + 1.0) / d},
              factor};
    case ResponseCode::BandStop:
      return {{h, h * -4.0 * alpha, h * k4, h * -4.0 * alpha, h},
              {1, 4.0 * alpha * (re - m) / d, (k4 * m - 2.0) / d, -4.0 * alpha * (re + m) / d,
               (m + 2.0 * re + 1.0) / d},
              factor};
    default:
      return {{h, sigma * 2.0 * m / d, h, 0, 0},
              {1, sigma * 2.0 * (m - 1.0) / d, (1.0 + 2.0 * re + m) / d, 0, 0},
              factor};
  }
}
