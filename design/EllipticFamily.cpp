// Elliptic: one normalised prototype (EllipticPrototype.h), with the edges
// giving the selectivity k and the frequency scale o (the geometric mean of
// the prototype's pass and stop edges), each factor, scaled by o, mapped
// into one digital section as it stands (MappedRealPole, MappedPair). The
// coefficients are not normalised to a0 = 1; the product of
// all factor gain corrections sits in the numerator of section 0, so the
// cascade has gain 1 (odd N) or 10^(-apass/20) (even N) at the centre of the
// pass band.
#include <cmath>
#include <cstddef>

#include "design/DesignOrder.h"
#include "design/DesignRoutines.h"
#include "design/EllipticPrototype.h"
#include "design/PrototypeTransform.h"

namespace {

struct Selectivity {
  double k = 0.0;
  double o = 0.0;
};

// tan(pi f / fs) of the pass and the stop edge give k = tp / ts (low-pass)
// or ts / tp (high-pass); the band mapping's edges k = Lambda(pass) /
// Lambda(stop).
Selectivity TypedSelectivity(int32_t responseType, const DesignEdges& edges, PrototypeMapping& mapping) {
  mapping.responseType = responseType;
  mapping.sigma = ResponseSign(responseType);
  if (UsesFourEdges(responseType)) {
    const BandPrototypeEdges band = BandEdges(responseType, edges);
    mapping.alpha = band.alpha;
    return {band.passEdge / band.stopEdge, std::sqrt(band.passEdge * band.stopEdge)};
  }
  const double tp = std::tan(kPi * edges.pass / edges.fs), ts = std::tan(kPi * edges.stop / edges.fs);
  return {responseType == ResponseCode::HighPass ? ts / tp : tp / ts, std::sqrt(tp * ts)};
}

// The selectivity of a design of the order asked for: the pass edge stays,
// the selectivity is the one that gives exactly apass and astop at that
// order, and the stop edge follows from it. (The prototype's pass edge is
// o sqrt(k), in the high-pass's mirrored variable sqrt(k) / o.)
Selectivity SelectivityForOrder(int32_t responseType, Selectivity sel, const DesignLevels& levels) {
  const double k = EllipticSelectivityForOrder(levels.order, levels.apass, levels.astop);
  sel.o *= responseType == ResponseCode::HighPass ? std::sqrt(k / sel.k) : std::sqrt(sel.k / k);
  sel.k = k;
  return sel;
}

class EllipticFamilyPrototype final : public AnalogPrototype {
 public:
  EllipticFamilyPrototype(const PrototypeMapping& mapping, const Selectivity& sel, const DesignLevels& levels)
      : mapping_(mapping), sel_(sel), apass_(levels.apass), astop_(levels.astop), q_(EllipticNome(sel.k)) {}

  int32_t EstimatedOrder() const override { return EllipticOrder(q_, apass_, astop_); }
  double ZeroOrderGain() const override { return LevelGain(apass_); }
  void SetOrder(int32_t n, int32_t pairs) override {
    p_ = ComputeEllipticPrototype(sel_.k, q_, n, pairs, apass_);
  }
  double EvenOrderGain() const override { return p_.gainProduct * LevelGain(apass_); }

  PrototypeSection RealPoleSection() const override {
    const bool highPass = mapping_.responseType == ResponseCode::HighPass;
    const double g0 = highPass ? p_.sigma0 * p_.gainProduct / sel_.o : p_.sigma0 * p_.gainProduct * sel_.o;
    // g0 / (s + sigma0 o)
    return MappedRealPole(mapping_, g0, 1.0, p_.sigma0 * Scale());
  }

  PrototypeSection PairSection(int32_t j) const override {
    const double o = Scale(), o2 = o * o;
    const auto at = static_cast<size_t>(j);
    // (s^2 + o^2 A0_i) / (s^2 + o B1_i s + o^2 B0_i)
    return MappedPair(mapping_, {1, o2 * p_.a0[at], 1, o * p_.b1[at], o2 * p_.b0[at]});
  }

 private:
  // High-pass uses the low-pass formulas with o replaced by 1/o and z^-1 by
  // -z^-1.
  double Scale() const { return mapping_.responseType == ResponseCode::HighPass ? 1.0 / sel_.o : sel_.o; }

  PrototypeMapping mapping_;
  Selectivity sel_;
  double apass_, astop_;
  double q_;
  EllipticPrototype p_;
};

}  // namespace

void DesignElliptic(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& edges,
                    const DesignLevels& levels) {
  PrototypeMapping mapping;
  const Selectivity typed = TypedSelectivity(responseType, edges, mapping);
  const Selectivity sel = levels.order > 0 ? SelectivityForOrder(responseType, typed, levels) : typed;
  EllipticFamilyPrototype prototype(mapping, sel, levels);
  DesignFromPrototype(cascade, order, mapping, edges, levels, prototype);
}
