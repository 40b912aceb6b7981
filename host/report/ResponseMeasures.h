#pragma once
// The figures a reader checks a realised filter by, measured on a response
// table against the specification's tolerance bands.
#include <virelance/Design.h>

#include <optional>

#include "host/report/ResponseTable.h"

struct ResponseMeasures {
  // The lowest magnitude inside the pass bands and the highest inside the
  // stop bands, in dB (absent when no grid point lies in such a band).
  std::optional<double> worstPassDb, bestPassDb, worstStopDb;
  // The smallest and largest group delay inside the pass bands, in samples.
  std::optional<double> minPassDelay, maxPassDelay;
  double largestPoleRadius = 0.0;
};

ResponseMeasures MeasureResponse(const ResponseTable& table,
                                 const std::vector<virelance::ToleranceBand>& bands,
                                 const virelance::PoleZeroSet& roots);
