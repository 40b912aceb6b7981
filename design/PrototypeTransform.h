#pragma once
// A family as the design reads it: its normalised analog low-pass prototype
// and the order that prototype needs, and the one transform that turns any
// family's prototype into the cascade of a response type.
//
// The transform stores the order and allocates the cascade, writes the gain
// section of an order of 0 or below, starts the band record of the band
// types, writes section 0 (the real pole of an odd order, a gain section of
// an even one) and then one section per conjugate pole pair, recording each
// pair's analog factor for the band types. A family answers only for its
// prototype. Its sections are either its factors mapped as they stand
// (MappedRealPole, MappedPair below: the elliptic family, and any family
// that is only its factors) or, for Butterworth and both Chebyshev
// families, closed forms of their own normalised to a0 = 1 (AllPoleSections.h
// and Chebyshev2Family.cpp): those round differently from a mapped factor
// divided by its a0, and every design keeps its coefficients to the bit.
#include <cstdint>

#include "design/BandRealisation.h"
#include "design/Cascade.h"
#include "design/DesignArguments.h"
#include "design/DesignMath.h"

// The response type a prototype is mapped onto, with the one number each
// mapping needs: the sign sigma of the bilinear mapping (+1 low-pass, -1
// high-pass) or the centre parameter alpha of the band mapping.
struct PrototypeMapping {
  int32_t responseType = ResponseCode::LowPass;
  double sigma = 1.0;
  double alpha = 0.0;
  bool Band() const { return UsesFourEdges(responseType); }
  bool BandStop() const { return IsBandStop(responseType); }
};

// One digital section and the analog factor of the prototype it maps (the
// band types record it beside their fourth-order sections).
struct PrototypeSection {
  SectionTaps b{}, a{};
  AnalogQuadratic factor;
};

// The first-order low-pass section of gain g at z = 1, g (1 + z^-1) /
// (1 + (2g - 1) z^-1), mirrored for sigma = -1: the real-pole section of
// every normalised low-pass or high-pass design.
PrototypeSection LowHighRealPole(double sigma, double g);

// The mapping of a prototype factor as it stands, its coefficients not
// normalised (a0 as the mapping gives it): the real pole gain / (d1 s + d0)
// and a pair (n2 s^2 + n0) / (d2 s^2 + d1 s + d0), zeros on the imaginary
// axis or at infinity as in every family here. Substituting
// s = (1 - z^-1) / (1 + z^-1) (low-pass; z^-1 -> -z^-1 for high-pass),
// s = (1 - 2 alpha z^-1 + z^-2) / (1 - z^-2) (band-pass) or its reciprocal
// (band-stop) and clearing the denominators. A family whose prototype is
// only its factors writes every section through these two.
PrototypeSection MappedRealPole(const PrototypeMapping& mapping, double gain, double d1, double d0);
PrototypeSection MappedPair(const PrototypeMapping& mapping, const AnalogQuadratic& factor);

// The prototype of one family for one specification.
class AnalogPrototype {
 public:
  virtual ~AnalogPrototype() = default;
  // The smallest order that meets the specification (any 32-bit value, as
  // the estimates of DesignOrder.h give it).
  virtual int32_t EstimatedOrder() const = 0;
  // The gain of the single section of an order of 0 or below.
  virtual double ZeroOrderGain() const = 0;
  // Fixes the order n >= 1, with `pairs` conjugate pole pairs; the sections
  // below are those of that order.
  virtual void SetOrder(int32_t n, int32_t pairs) = 0;
  // Section 0 of an even order: its gain.
  virtual double EvenOrderGain() const = 0;
  // Section 0 of an odd order: the real pole.
  virtual PrototypeSection RealPoleSection() const = 0;
  // Section j (1..pairs): pole pair j.
  virtual PrototypeSection PairSection(int32_t j) const = 0;
};

// Designs the cascade of `prototype` (releasing what it held): the order
// asked for in levels, else the prototype's estimate, stored in `order`;
// for the band types the band record is centred on the pass edges of
// `band` (pass and passHigh). Throws DesignFailure when the order gives no
// section or is above the maximum.
void DesignFromPrototype(Cascade& cascade, int32_t& order, const PrototypeMapping& mapping,
                         const DesignEdges& band, const DesignLevels& levels, AnalogPrototype& prototype);

// The prototype's pass and stop edges for a response type, with the ripple
// factors of the two levels: pre-warped, tan(pi f / fs), for low-pass and
// inverted for high-pass; Lambda of the band mapping for the band types
// (the pass edge Lambda(passHigh), the more demanding of the stop edges).
struct PrototypeEdges {
  PrototypeMapping mapping;
  double passEdge = 0.0, stopEdge = 0.0;
  double ep = 0.0, es = 0.0;
};
PrototypeEdges MapEdges(int32_t responseType, const DesignEdges& edges, const DesignLevels& levels);

// The design of a prototype built from the mapped edges and the levels,
// Prototype(const PrototypeEdges&, const DesignLevels&): the body of most
// families' routines.
template <typename Prototype>
void DesignMappedPrototype(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& edges,
                           const DesignLevels& levels) {
  const PrototypeEdges mapped = MapEdges(responseType, edges, levels);
  Prototype prototype(mapped, levels);
  DesignFromPrototype(cascade, order, mapped.mapping, edges, levels, prototype);
}
