/*
 * Turns a filter into a small curve picture in steps: column frequencies, the level in dB at each,
 * then the drawing. ThumbnailColumnsDb gets its frequencies from ThumbnailFrequencies, and its
 * result is what PaintThumbnail draws, one point per column. Nothing is kept between calls.
 */
#include "lv2/ResponseThumbnail.h"

#include <algorithm>
#include <cmath>
#include <complex>

std::vector<double> ThumbnailFrequencies(double sampleRate, int32_t width) {
  std::vector<double> frequencies(static_cast<size_t>(std::max(width, 0)));
  if (frequencies.empty() || !(sampleRate > 0.0)) return frequencies;
  const double top = sampleRate / 2.0;
  // The low end is 20 Hz at 48 kHz (24000 / 2000 is just 12) and 48 Hz at 192 kHz. The cap at top
  // / 2 keeps the span positive at tiny rates: at 30 Hz, top is 15 and low 7.5.
  const double low = std::min(std::max(20.0, top / 2000.0), top / 2.0), span = std::log(top / low);
  for (size_t x = 0; x < frequencies.size(); ++x)
    frequencies[x] =
        low * std::exp(span * (static_cast<double>(x) + 0.5) / static_cast<double>(frequencies.size()));
  return frequencies;
}

std::vector<double> ThumbnailColumnsDb(const virelance::Filter& filter, int32_t width) {
  const std::vector<double> frequencies = ThumbnailFrequencies(filter.sampleRate, width);
  std::vector<double> db(frequencies.size(), kThumbnailFloorDb);
  if (filter.status != virelance::Status::Ok || frequencies.empty()) return db;
  const std::vector<std::complex<double>> response = virelance::FrequencyResponse(filter, frequencies);
  for (size_t x = 0; x < db.size() && x < response.size(); ++x) {
    const double magnitude = std::abs(response[x]);
    // A zero or NaN magnitude fails the comparison and takes the floor, so log10 never gets zero.
    const double level = magnitude > 0.0 ? 20.0 * std::log10(magnitude) : kThumbnailFloorDb;
    db[x] = std::isfinite(level) ? std::clamp(level, kThumbnailFloorDb, 0.0) : kThumbnailFloorDb;
  }
  return db;
}

void PaintThumbnail(cairo_surface_t* surface, const std::vector<double>& columnsDb) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.10, 0.11, 0.13);
  cairo_paint(cr);
  // 0 dB lands at 0.5 and the floor at height - 0.5, the centres of the first and last pixel rows.
  const auto y = [&](double db) { return (db / kThumbnailFloorDb) * (height - 1.0) + 0.5; };
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.15);
  for (double db = -20.0; db > kThumbnailFloorDb; db -= 20.0) {
    cairo_move_to(cr, 0.0, std::round(y(db)) + 0.5);
    cairo_line_to(cr, width, std::round(y(db)) + 0.5);
  }
  cairo_stroke(cr);
  if (!columnsDb.empty()) {
    // The curve, and the area under it lightly filled.
    const double step = static_cast<double>(width) / static_cast<double>(columnsDb.size());
    cairo_move_to(cr, 0.0, y(columnsDb.front()));
    for (size_t x = 0; x < columnsDb.size(); ++x)
      cairo_line_to(cr, (static_cast<double>(x) + 0.5) * step, y(columnsDb[x]));
    cairo_line_to(cr, width, y(columnsDb.back()));
    cairo_set_source_rgb(cr, 0.35, 0.80, 1.00);
    cairo_set_line_width(cr, 1.5);
    // The path is kept so the same curve can be closed along the bottom edge and filled.
    cairo_stroke_preserve(cr);
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0.0, height);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.35, 0.80, 1.00, 0.18);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}
