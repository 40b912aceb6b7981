/*
 * Finds the extremes of a tabulated response inside the tolerance bands, edges included, and the
 * largest pole radius.
 */
#include "host/report/ResponseMeasures.h"

#include <algorithm>
#include <cmath>

namespace {

// An empty pair takes the first value as both ends, so both are set or neither is.
void Widen(std::optional<double>& low, std::optional<double>& high, double v) {
  low = low ? std::min(*low, v) : v;
  high = high ? std::max(*high, v) : v;
}

}  // namespace

ResponseMeasures MeasureResponse(const ResponseTable& table,
                                 const std::vector<virelance::ToleranceBand>& bands,
                                 const virelance::PoleZeroSet& roots) {
  ResponseMeasures m;
  std::optional<double> unusedStopLow;
  for (size_t i = 0; i < table.frequency.size(); ++i) {
    const double f = table.frequency[i];
    for (const auto& band : bands) {
      if (f < band.low || f > band.high) continue;
      if (band.kind == virelance::ToleranceBand::Kind::Pass) {
        Widen(m.worstPassDb, m.bestPassDb, table.magnitudeDb[i]);
        Widen(m.minPassDelay, m.maxPassDelay, table.groupDelay[i]);
      } else {
        // The highest gain is the least attenuation: -90 and -81.5 leave -81.5. The low end serves
        // only to complete the pair.
        Widen(unusedStopLow, m.worstStopDb, table.magnitudeDb[i]);
      }
    }
  }
  for (const auto& p : roots.poles) m.largestPoleRadius = std::max(m.largestPoleRadius, std::abs(p));
  return m;
}
