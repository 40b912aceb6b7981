#pragma once
// The normalised elliptic (Cauer) analog prototype, computed from the
// selectivity factor k and the two levels with truncated nome series instead
// of elliptic integrals. Pass edge sqrt(k), stop edge 1/sqrt(k):
//   H(s) = H0 (1/(s + sigma0) for odd N) prod_i (s^2 + A0_i) / (s^2 + B1_i s + B0_i)
#include <cstdint>
#include <vector>

// The nome q of the selectivity factor k, exact to double precision. q0 is
// computed as k^2 / (2 (1 + t)^2 (1 + t^2)) with t = (1 - k^2)^0.25, which
// equals (1 - t) / (2 (1 + t)) but keeps its precision when k is tiny (a stop
// edge at fs/2): there 1 - t cancels to 0 and the order would come out 0.
// The series in q0 is continued until its terms vanish; for steep transitions
// the nome comes from the complete elliptic integrals (EllipticNome.cpp).
// k = 1 (no transition band) gives q = 1 and so no finite order; k > 1 NaN.
double EllipticNome(double k);

// The selectivity factor k of the elliptic filter of order n >= 1 with
// exactly the pass-band ripple apass and the stop-band attenuation astop
// (dB): the solution of the degree equation q(k) = q(k1)^(1/n), k1 the
// ratio of the two levels' ripple factors, with k taken from its nome by the
// theta series k = 4 sqrt(q) (sum q^(m(m+1)) / (1 + 2 sum q^(m^2)))^2.
double EllipticSelectivityForOrder(int32_t n, double apass, double astop);

struct EllipticPrototype {
  double sigma0 = 0.0;       // the real pole (odd orders)
  std::vector<double> a0;    // A0_i, i = 1..E (index 0 unused)
  std::vector<double> b1;    // B1_i
  std::vector<double> b0;    // B0_i
  double gainProduct = 1.0;  // P = prod B0_i / A0_i, 1 when E = 0
};

// The prototype factors of order n >= 1 with E = lastSection pole pairs.
EllipticPrototype ComputeEllipticPrototype(double k, double q, int32_t n, int32_t lastSection, double apass);
