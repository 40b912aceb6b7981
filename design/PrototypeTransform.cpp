/*
 * Turns analog low-pass prototypes into digital sections of low-pass, high-pass, band-pass or
 * band-stop cascades. Edge mapping comes first: it fixes the response type, sigma or alpha, and
 * the prototype's own pass and stop edges. The design routine then settles the order, allocates
 * the sections and asks the prototype for them one by one. The two mapping helpers do the
 * substitution for prototypes that hand over plain s-domain factors, and leave a0 unnormalised.
 */
#include "design/PrototypeTransform.h"

#include "design/DesignOrder.h"

// With g = 0.25 and sigma = 1 the taps are {0.25, 0.25} over {1, -0.5}, so the response at z = 1
// is 0.5 / 0.5 = 1; sigma = -1 flips both z^-1 taps and moves that point to z = -1.
PrototypeSection LowHighRealPole(double sigma, double g) {
  return {{g, sigma * g, 0, 0, 0}, {1, sigma * (2.0 * g - 1.0), 0, 0, 0}, {}};
}

PrototypeSection MappedRealPole(const PrototypeMapping& mapping, double gain, double d1, double d0) {
  const double alpha = mapping.alpha;
  switch (mapping.responseType) {
    case ResponseCode::LowPass:
      return {{gain, gain, 0, 0, 0}, {d1 + d0, d0 - d1, 0, 0, 0}, {}};
    case ResponseCode::HighPass:
      return {{gain, -gain, 0, 0, 0}, {d1 + d0, d1 - d0, 0, 0, 0}, {}};
    case ResponseCode::BandPass:
      return {{gain, 0, -gain, 0, 0}, {d1 + d0, -2.0 * alpha * d1, d1 - d0, 0, 0}, {}};
    default:
      // Reached by every code not named above. The reciprocal substitution swaps the roles of d1
      // and d0, so alpha now multiplies d0.
      return {{gain, -2.0 * alpha * gain, gain, 0, 0}, {d1 + d0, -2.0 * alpha * d0, d0 - d1, 0, 0}, {}};
  }
}

PrototypeSection MappedPair(const PrototypeMapping& mapping, const AnalogQuadratic& f) {
  const double alpha = mapping.alpha;
  // The z^-2 tap of (1 - 2 alpha z^-1 + z^-2)^2: alpha = 0.5 gives 1 - 2z^-1 + 3z^-2 - 2z^-3 +
  // z^-4, and k4 = 3.
  const double k4 = 4.0 * alpha * alpha + 2.0;
  // With no s term in the numerator its taps are symmetric, so the first and last are equal.
  const double ends = f.n2 + f.n0;
  switch (mapping.responseType) {
    case ResponseCode::LowPass:
      return {{ends, 2.0 * f.n0 - 2.0 * f.n2, ends, 0, 0},
              {f.d2 + f.d1 + f.d0, 2.0 * f.d0 - 2.0 * f.d2, f.d2 - f.d1 + f.d0, 0, 0},
              f};
    case ResponseCode::HighPass:
      return {{ends, 2.0 * f.n2 - 2.0 * f.n0, ends, 0, 0},
              {f.d2 + f.d1 + f.d0, 2.0 * f.d2 - 2.0 * f.d0, f.d2 - f.d1 + f.d0, 0, 0},
              f};
    case ResponseCode::BandPass:
      return {{ends, -4.0 * alpha * f.n2, k4 * f.n2 - 2.0 * f.n0, -4.0 * alpha * f.n2, ends},
              {f.d2 + f.d1 + f.d0, -4.0 * alpha * f.d2 - 2.0 * alpha * f.d1, k4 * f.d2 - 2.0 * f.d0,
               2.0 * alpha * f.d1 - 4.0 * alpha * f.d2, f.d2 - f.d1 + f.d0},
              f};
    default:
      return {{ends, -4.0 * alpha * f.n0, k4 * f.n0 - 2.0 * f.n2, -4.0 * alpha * f.n0, ends},
              {f.d2 + f.d1 + f.d0, -4.0 * alpha * f.d0 - 2.0 * alpha * f.d1, k4 * f.d0 - 2.0 * f.d2,
               2.0 * alpha * f.d1 - 4.0 * alpha * f.d0, f.d2 - f.d1 + f.d0},
              f};
  }
}

void DesignFromPrototype(Cascade& cascade, int32_t& order, const PrototypeMapping& mapping,
                         const DesignEdges& band, const DesignLevels& levels, AnalogPrototype& prototype) {
  ReleaseCascade(cascade);
  const int32_t n = ChosenOrder(levels, prototype.EstimatedOrder());
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  // SetOrder is not called on this path, so ZeroOrderGain cannot depend on it.
  if (n <= 0) {
    WriteGainSection(set, prototype.ZeroOrderGain());
    return;
  }
  if (mapping.Band()) BeginBandRealisation(cascade, mapping.BandStop(), band.fs, band.pass, band.passHigh);
  // Must follow the allocation, which settles lastSection, and precede every section request
  // below.
  prototype.SetOrder(n, set.lastSection);
  if (HasRealPoleSection(n)) {
    const PrototypeSection real = prototype.RealPoleSection();
    WriteSection(set, 0, real.b, real.a);
  } else {
    WriteGainSection(set, prototype.EvenOrderGain());
  }
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const PrototypeSection pair = prototype.PairSection(j);
    // The factor is the analog one, before mapping; the fourth-order taps go to WriteSection.
    if (mapping.Band()) RecordBandFactor(cascade, j, pair.factor);
    WriteSection(set, j, pair.b, pair.a);
  }
}

PrototypeEdges MapEdges(int32_t responseType, const DesignEdges& edges, const DesignLevels& levels) {
  PrototypeEdges out;
  out.mapping.responseType = responseType;
  out.mapping.sigma = ResponseSign(responseType);
  out.ep = RippleFactor(levels.apass);
  out.es = RippleFactor(levels.astop);
  if (UsesFourEdges(responseType)) {
    const BandPrototypeEdges band = BandEdges(responseType, edges);
    out.mapping.alpha = band.alpha;
    out.passEdge = band.passEdge;
    out.stopEdge = band.stopEdge;
  } else {
    out.passEdge = PrewarpedFrequency(out.mapping.sigma, edges.pass, edges.fs);
    out.stopEdge = PrewarpedFrequency(out.mapping.sigma, edges.stop, edges.fs);
  }
  return out;
}
