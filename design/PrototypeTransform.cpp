#include "design/PrototypeTransform.h"

#include "design/DesignOrder.h"

PrototypeSection LowHighRealPole(double sigma, double g) {
  return {{g, sigma * g, 0, 0, 0}, {1, sigma * (2.0 * g - 1.0), 0, 0, 0}, {}};
}

void DesignFromPrototype(Cascade& cascade, int32_t& order, const PrototypeMapping& mapping,
                         const DesignEdges& band, const DesignLevels& levels, AnalogPrototype& prototype) {
  ReleaseCascade(cascade);
  const int32_t n = ChosenOrder(levels, prototype.EstimatedOrder());
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  if (n <= 0) {
    WriteGainSection(set, prototype.ZeroOrderGain());
    return;
  }
  if (mapping.Band()) BeginBandRealisation(cascade, mapping.BandStop(), band.fs, band.pass, band.passHigh);
  prototype.SetOrder(n, set.lastSection);
  if (HasRealPoleSection(n)) {
    const PrototypeSection real = prototype.RealPoleSection();
    WriteSection(set, 0, real.b, real.a);
  } else {
    WriteGainSection(set, prototype.EvenOrderGain());
  }
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const PrototypeSection pair = prototype.PairSection(j);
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
