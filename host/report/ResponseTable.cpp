/*
 * Turns a specification and a filter into a response table and its CSV text. ResponseGrid picks
 * the frequencies, TabulateResponse evaluates the filter at each, and ResponseCsv reads the four
 * columns by one shared index, so they must have equal length.
 */
#include "host/report/ResponseTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

std::vector<double> PositiveEdges(const virelance::Specification& spec) {
  std::vector<double> edges = {spec.f1, spec.f2};
  if (spec.type == virelance::ResponseType::BandPass || spec.type == virelance::ResponseType::BandStop) {
    edges.push_back(spec.f3);
    edges.push_back(spec.f4);
  }
  // The negated test also drops NaN, which a plain f <= 0 would let through.
  std::erase_if(edges, [](double f) { return !(f > 0.0) || !std::isfinite(f); });
  return edges;
}

std::string Number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // The longest %.17g text, such as -1.7976931348623157e+308, has 24 characters and fits with its
  // terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

}  // namespace

double LowestShownFrequency(const virelance::Specification& spec) {
  double low = 10.0;
  // Edges of 8 and 1000 Hz give min(10, 4, 500) = 4 Hz.
  for (double edge : PositiveEdges(spec)) low = std::min(low, edge / 2.0);
  return low;
}

std::vector<double> ResponseGrid(const virelance::Specification& spec, double low, double high, size_t count,
                                 bool logarithmic) {
  std::vector<double> grid;
  // Written as negations so that a NaN limit also gives an empty grid; count - 1 is a divisor
  // below, hence at least two points.
  if (!(low >= 0.0) || (logarithmic && !(low > 0.0)) || !(high > low) || count < 2) return grid;
  const double span = logarithmic ? std::log(high / low) : high - low;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(count - 1);
    // The last point is high itself, since exp(log) may round off it. From 10 to 1000 with three
    // points, the middle one is 10 * exp(4.605 * 0.5) = 100.
    grid.push_back(i + 1 == count ? high : logarithmic ? low * std::exp(span * t) : low + span * t);
  }
  for (double edge : PositiveEdges(spec))
    if (edge > low && edge < high) grid.push_back(edge);
  std::sort(grid.begin(), grid.end());
  // An edge equal to a grid point is kept once.
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  return grid;
}

ResponseTable TabulateResponse(const virelance::Filter& filter, const std::vector<double>& frequencies) {
  ResponseTable table;
  table.frequency = frequencies;
  const auto response = virelance::FrequencyResponse(filter, frequencies);
  table.groupDelay = virelance::GroupDelay(filter, frequencies);
  for (const auto& h : response) {
    table.magnitudeDb.push_back(20.0 * std::log10(std::abs(h)));
    double phase = std::arg(h) * 180.0 / std::numbers::pi;
    // std::arg can return -pi for a negative real value with a negative zero imaginary part; it
    // becomes +180.
    if (phase <= -180.0) phase += 360.0;
    table.phaseDegrees.push_back(phase);
  }
  return table;
}

std::string ResponseCsv(const ResponseTable& table) {
  std::string out = "frequency_hz,magnitude_db,phase_deg,group_delay_samples\n";
  for (size_t i = 0; i < table.frequency.size(); ++i)
    out += Number(table.frequency[i]) + "," + Number(table.magnitudeDb[i]) + "," +
           Number(table.phaseDegrees[i]) + "," + Number(table.groupDelay[i]) + "\n";
  return out;
}
