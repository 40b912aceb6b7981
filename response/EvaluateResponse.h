#pragma once
#include <array>
#include <complex>
#include <vector>

#include "design/SectionSet.h"
#include "response/ResponseBuffers.h"

// 1/v with its magnitude limited to 1/t (t > 0): 1/t + 0i for v = 0, the
// reciprocal's phase with magnitude 1/t where 0 < |v| < t, and the ordinary
// reciprocal conj(v)/|v|^2 otherwise. A |v|^2 that underflows to 0 counts as
// v = 0.
std::complex<double> FlooredReciprocal(std::complex<double> v, double t);

// inversePoints = w_k, the floored reciprocal of every bin point z_k (floor
// 1e-13, which never engages on the unit circle).
void FillInversePoints(ResponseBuffers& buffers);

// The polynomial c0 + c1 w + c2 w^2 + c3 w^3 + c4 w^4 in w = z^-1 at every
// bin point (Horner's rule, c4 first), into `into`, with w_k taken from
// inversePoints (FillInversePoints). Writes only bins that every array holds.
void EvaluateTaps(const std::array<double, 5>& taps, ResponseBuffers& buffers,
                  std::vector<std::complex<double>>& into);

// complexResponse = prod_s B_s(z_k) / A_s(z_k) over the sections
// 0..floor(designedOrder/2) that the coefficient arrays hold. Each section's
// 1/A_s is floored at 1e-8, so a denominator through zero on the grid gives a
// spike of |B_s| 1e8 instead of an infinity. Fills the grid from fs first
// (binCount 1: the single bin is DC). Does nothing while the buffers are not
// made.
void EvaluateResponse(ResponseBuffers& buffers, const SectionSet& sections, double fs);
