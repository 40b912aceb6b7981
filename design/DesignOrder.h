#pragma once
#include <cstdint>

#include "design/Cascade.h"

// Rounds the order quotient up (ceil) and converts it to a 32-bit order.
// NaN, infinities and values outside the int32 range give INT32_MIN, the
// most negative order, which AllocateCascade rejects; the conversion itself
// is never undefined.
int32_t OrderFromQuotient(double quotient);

// The Chebyshev I and II order estimate, shared by their low/high and band
// designs: ceil(acosh(es / ep) / acosh(stopEdge / passEdge)), with acosh
// through its logarithm form.
int32_t ChebyshevOrder(double ep, double es, double passEdge, double stopEdge);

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
