/*
 * Turns a cascade into a table of running states, one entry per second-order section, in the same
 * order.
 */
#include "core/SectionStates.h"

#include <vector>

#include "design/SecondOrderSections.h"

BiquadStates SectionStatesOf(const Cascade& cascade) {
  const std::vector<Biquad> sections = RealiseSecondOrderSections(cascade);
  const auto count = static_cast<int32_t>(sections.size());
  BiquadStates states;
  states.Prepare(count);
  for (int32_t s = 0; s < count; ++s) {
    const Biquad& q = sections[static_cast<size_t>(s)];
    // Create gets the b coefficients first, then a1 and a2.
    const double taps[BiquadStates::kTaps] = {q.b0, q.b1, q.b2, q.a1, q.a2};
    states.Create(s, taps);
  }
  return states;
}
