#pragma once
// Seeded random designs of every family and type as their routines make
// them, before any judgement (so refused ones too): for the tests that
// check a shortcut of a check against the check itself.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "DesignFixture.h"
#include "design/DesignArguments.h"
#include "design/SecondOrderSections.h"

struct SeededDesign {
  int32_t type = 0;
  FilterSpec spec;
  DesignEdges edges;
  std::vector<Biquad> biquads;
};

// The next specification drawn from `rng`, designed; nothing when its
// routine gives no section or an order above `largestOrder`.
inline std::optional<SeededDesign> NextSeededDesign(std::mt19937_64& rng, int32_t largestOrder) {
  using namespace ResponseCode;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(rng)); };
  const double rates[] = {8000, 44100, 48000, 96000, 192000, 768000};
  SeededDesign d;
  const int32_t family = FamilyCode::Butterworth + static_cast<int32_t>(rng() % 4);
  d.type = BandPass + static_cast<int32_t>(rng() % 4);
  const double fs = rates[rng() % std::size(rates)], nyquist = fs / 2;
  const double apass = logUniform(0.01, 3), astop = 20 + 100 * unit(rng);
  const double edge = logUniform(20, nyquist * 0.6), transition = 1 + logUniform(1e-4, 1);
  const double band = 1 + logUniform(1e-2, 2);
  if (d.type == LowPass || d.type == HighPass) {
    const double low = edge, high = std::min(edge * transition, nyquist);
    d.edges = d.type == LowPass ? DesignEdges{fs, low, high, 0, 0} : DesignEdges{fs, high, low, 0, 0};
    d.spec = MakeSpec(d.type, family, fs, low, high, 0, 0, apass, astop);
  } else {
    const double e1 = edge / transition, e2 = edge, e3 = std::min(edge * band, nyquist * 0.9);
    const double e4 = std::min(e3 * transition, nyquist);
    const bool pass = d.type == BandPass;
    d.edges = pass ? DesignEdges{fs, e2, e1, e3, e4} : DesignEdges{fs, e1, e2, e4, e3};
    d.spec = pass ? MakeSpec(d.type, family, fs, e1, e2, e3, e4, apass, astop)
                  : MakeSpec(d.type, family, fs, e1, e2, e4, e3, apass, astop);
  }
  Cascade cascade;
  try {
    RunRoutineUnchecked(cascade, d.spec, d.type, family);
  } catch (const DesignFailure&) {
    return std::nullopt;
  }
  if (d.spec.order < 1 || d.spec.order > largestOrder) return std::nullopt;
  d.biquads = RealiseSecondOrderSections(cascade);
  return d;
}
