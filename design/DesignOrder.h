#pragma once
#include <cstdint>

#include "design/Cascade.h"

// Rounds the order quotient up (ceil) and converts it to a 32-bit order.
// NaN, infinities and values outside the int32 range give INT32_MIN, the
// most negative order, which AllocateCascade rejects; the conversion itself
// is never undefined.
int32_t OrderFromQuotient(double quotient);

// Every order estimate of the design routines. ep and es are the ripple
// factors of apass and astop; passEdge and stopEdge the prototype's edges
// (pre-warped for low-pass and high-pass, mapped for band designs).

// Butterworth: ceil(ln(es / ep) / ln(stopEdge / passEdge)).
int32_t ButterworthOrder(double ep, double es, double passEdge, double stopEdge);

// Chebyshev I and II: ceil(acosh(es / ep) / acosh(stopEdge / passEdge)),
// with acosh through its logarithm form.
int32_t ChebyshevOrder(double ep, double es, double passEdge, double stopEdge);

// Elliptic, from the nome q of the selectivity and the levels in dB:
// ceil(log10(16 (10^(astop/10) - 1) / (10^(apass/10) - 1)) / log10(1/q)).
int32_t EllipticOrder(double q, double apass, double astop);

// Stores lastSection = (N - (N mod 2)) / 2 (remainder toward zero),
// designedOrder = |N| and the specification's order = |N|. |INT32_MIN| is
// saturated to INT32_MAX.
void StoreDesignedOrder(Cascade& cascade, int32_t& order, int32_t n);

// True when section 0 carries a real prototype pole: a positive odd order.
// An order of 0 or below gives a single gain section.
inline bool HasRealPoleSection(int32_t n) { return n > 0 && n % 2 != 0; }

// The common middle of every design routine, after ReleaseCascade and the
// order estimate: stores the order and allocates the zeroed sections.
// Throws DesignFailure when the order gives no section or is above
// kMaxDesignOrder.
void StoreOrderAndAllocate(Cascade& cascade, int32_t& order, int32_t n);
