/*
 * Turns levels and band edges into a filter order: each estimate forms a real quotient, one
 * checked round-up makes it an integer, and the result is stored in the cascade before its
 * sections are allocated.
 */
#include "design/DesignOrder.h"

#include <cmath>
#include <limits>

#include "design/DesignMath.h"

int32_t OrderFromQuotient(double quotient) {
  constexpr int32_t kNoOrder = std::numeric_limits<int32_t>::min();
  const double rounded = std::ceil(quotient);
  // Written so that NaN fails the range test too.
  if (!(rounded >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<int32_t>::max())))
    return kNoOrder;
  return static_cast<int32_t>(rounded);
}

int32_t ButterworthOrder(double ep, double es, double passEdge, double stopEdge) {
  // With es / ep = 1000 and an edge ratio of 2 the quotient is 9.97, so the order is 10. Equal
  // edges divide by ln 1 = 0, which ends as kNoOrder.
  return OrderFromQuotient(std::log(es / ep) / std::log(stopEdge / passEdge));
}

int32_t ChebyshevOrder(double ep, double es, double passEdge, double stopEdge) {
  return OrderFromQuotient(AcoshByLog(es / ep) / AcoshByLog(stopEdge / passEdge));
}

int32_t EllipticOrder(double q, double apass, double astop) {
  const double levels = 16.0 * (std::pow(10.0, astop / 10.0) - 1.0) / (std::pow(10.0, apass / 10.0) - 1.0);
  return OrderFromQuotient(std::log10(levels) / std::log10(1.0 / q));
}

void StoreDesignedOrder(Cascade& cascade, int32_t& order, int32_t n) {
  // n % 2 truncates toward zero, so n - n % 2 is even and never overflows.
  cascade.sections.lastSection = (n - n % 2) / 2;
  // Negating INT32_MIN would overflow. An n of -3 stores lastSection -1 and magnitude 3.
  const int32_t magnitude =
      n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : (n < 0 ? -n : n);
  cascade.sections.designedOrder = magnitude;
  order = magnitude;
}

void StoreOrderAndAllocate(Cascade& cascade, int32_t& order, int32_t n) {
  // Stored first because AllocateCascade gets only the cascade; if it throws, order is already
  // overwritten.
  StoreDesignedOrder(cascade, order, n);
  AllocateCascade(cascade);
}
