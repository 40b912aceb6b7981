#pragma once
// What a band design records beside each fourth-order section so that the
// section can be factored into second-order sections without going through
// its rounded quartic: the analog prototype factor N(s) / D(s) it is the
// transformation of, and the centre parameter alpha in extended precision.
#include <cstdint>
#include <vector>

struct Cascade;

// N(s) = n2 s^2 + n0 and D(s) = d2 s^2 + d1 s + d0 in the prototype variable
// that the low-pass-to-band transformation replaces (already scaled, as the
// elliptic designs' s/o). All zero for a section that has no such factor.
struct AnalogQuadratic {
  double n2 = 0.0, n0 = 0.0, d2 = 0.0, d1 = 0.0, d0 = 0.0;
};

struct BandRealisation {
  bool bandStop = false;
  long double alpha = 0.0L;              // sin(wl + wh) / (sin wl + sin wh)
  std::vector<AnalogQuadratic> factors;  // indexed by section; empty: no record
};

// Centre parameter of the low-pass-to-band transformation in extended
// precision: for bands low (or high) relative to the rate 1 - |alpha| is
// tiny and its double value has few correct digits.
long double WideBandAlpha(double fs, double fpl, double fph);

// Starts the record of a band design of the allocated cascade
// (lastSection + 1 sections, no factor yet).
void BeginBandRealisation(Cascade& cascade, bool bandStop, double fs, double fpl, double fph);
// Records the analog factor of fourth-order section s.
void RecordBandFactor(Cascade& cascade, int32_t s, const AnalogQuadratic& factor);
