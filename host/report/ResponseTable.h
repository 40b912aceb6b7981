#pragma once
// The realised filter's response on a logarithmic frequency grid, as the
// response command plots it and writes it to CSV.
#include <virelance/Design.h>

#include <string>
#include <vector>

struct ResponseTable {
  std::vector<double> frequency;     // Hz, ascending
  std::vector<double> magnitudeDb;   // 20 log10 |H|; -inf at an exact zero
  std::vector<double> phaseDegrees;  // arg H in (-180, 180]
  std::vector<double> groupDelay;    // samples
};

// The lowest frequency shown on a logarithmic axis: 10 Hz, or half the
// lowest positive edge of the specification when that is lower, so that
// every edge shows with room below it and no more.
double LowestShownFrequency(const virelance::Specification& spec);

// `count` frequencies spaced evenly in log frequency (or, with
// logarithmic false, in frequency) from `low` to `high`, with the positive
// edges of `spec` inside that span added, so that the table holds the
// response exactly at the edges.
std::vector<double> ResponseGrid(const virelance::Specification& spec, double low, double high, size_t count,
                                 bool logarithmic = true);

ResponseTable TabulateResponse(const virelance::Filter& filter, const std::vector<double>& frequencies);

// "frequency_hz,magnitude_db,phase_deg,group_delay_samples" and one line per
// frequency, every number with 17 significant digits; -inf dB is written as
// -inf.
std::string ResponseCsv(const ResponseTable& table);
