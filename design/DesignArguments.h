#pragma once
#include <cstdint>
// What every design routine is given besides the cascade: the edges and the
// levels of the specification, as the router sorts them.

// The edges a routine designs for, in Hz, already sorted by the router into
// pass and stop edges.
struct DesignEdges {
  double fs = 0.0;
  double pass = 0.0;      // the pass edge; of a band design, the lower one
  double stop = 0.0;      // the stop edge; of a band design, the lower one
  double passHigh = 0.0;  // band designs: the upper pass edge
  double stopHigh = 0.0;  // band designs: the upper stop edge
};

// The pass-band ripple and the stop-band attenuation, in dB, and the order
// asked for: 0 designs the smallest order that meets both levels; N >= 1
// designs order N of the family's own definition (see ChosenOrder).
struct DesignLevels {
  double apass = 0.0;
  double astop = 0.0;
  int32_t order = 0;
};

// The order a routine designs: the one asked for, else its estimate.
inline int32_t ChosenOrder(const DesignLevels& levels, int32_t estimate) {
  return levels.order > 0 ? levels.order : estimate;
}
