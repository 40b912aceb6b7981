#include "lv2/ui/EdgeHandles.h"

#include <algorithm>
#include <cmath>

#include "lv2/PortTable.h"

namespace {

using virelance::ResponseType;
using virelance::ToleranceBand;

// The ports' ranges, as the plugin describes them.
constexpr double kEdgeMinimum = 1.0, kEdgeMaximum = 384000.0;
constexpr double kApassMinimum = 0.01, kApassMaximum = 10.0;
constexpr double kAstopMinimum = 10.0, kAstopMaximum = 200.0;
// How close a dragged edge comes to its neighbour.
constexpr double kEdgeGap = 1.001;

bool UsesUpperPair(ResponseType type) {
  return type == ResponseType::BandPass || type == ResponseType::BandStop;
}

bool Valid(const ControlValues& ports, double rate) {
  const auto spec = DesignRequestOf(ports, rate);
  return spec && !virelance::ToleranceBands(*spec).empty();
}

// The middle of a band on the logarithmic axis (a band from 0 Hz: half its top).
double Middle(const ToleranceBand& band) {
  return band.low > 0.0 ? std::sqrt(band.low * band.high) : band.high / 2.0;
}

}  // namespace

std::vector<EdgeHandle> EdgeHandles(const ControlValues& ports, double rate) {
  const auto spec = DesignRequestOf(ports, rate);
  if (!spec) return {};
  const auto bands = virelance::ToleranceBands(*spec);
  if (bands.empty()) return {};
  std::vector<EdgeHandle> handles;
  const uint32_t last = UsesUpperPair(spec->type) ? Port::F4 : Port::F2;
  for (uint32_t port = Port::F1; port <= last; ++port) {
    const double f = ports[ControlParameter(port)];
    // At the edge, on the limit of the band it bounds from above or below.
    double level = 0.0;
    for (const auto& b : bands)
      if (b.low == f || b.high == f) level = std::min(level, b.limitDb);
    handles.push_back({port, true, f, level});
  }
  const auto pass = std::find_if(bands.begin(), bands.end(),
                                 [](const auto& b) { return b.kind == ToleranceBand::Kind::Pass; });
  const auto stop = std::find_if(bands.begin(), bands.end(),
                                 [](const auto& b) { return b.kind == ToleranceBand::Kind::Stop; });
  handles.push_back({Port::Apass, false, Middle(*pass), pass->limitDb});
  handles.push_back({Port::Astop, false, Middle(*stop), stop->limitDb});
  return handles;
}

float LimitedValue(const ControlValues& ports, double rate, uint32_t port, double wanted) {
  const bool edge = port >= Port::F1 && port <= Port::F4;
  const double current = ports[ControlParameter(port)];
  double low = edge ? kEdgeMinimum : port == Port::Apass ? kApassMinimum : kAstopMinimum;
  double high = edge ? kEdgeMaximum : port == Port::Apass ? kApassMaximum : kAstopMaximum;
  if (edge) {
    // The neighbours on either side keep the edge between them.
    const auto spec = DesignRequestOf(ports, rate);
    const uint32_t last = spec && UsesUpperPair(spec->type) ? Port::F4 : Port::F2;
    for (uint32_t other = Port::F1; other <= last; ++other) {
      if (other == port) continue;
      const double f = ports[ControlParameter(other)];
      if (f < current) low = std::max(low, f * kEdgeGap);
      if (f > current) high = std::min(high, f / kEdgeGap);
    }
  }
  if (!std::isfinite(wanted)) return static_cast<float>(current);
  double target = std::clamp(wanted, low, std::max(low, high));
  ControlValues trial = ports;
  trial[ControlParameter(port)] = static_cast<float>(target);
  if (Valid(trial, rate) || !Valid(ports, rate)) return trial[ControlParameter(port)];
  // The last valid value on the way from where the handle is: bisection
  // between the two, in the float values the port can hold.
  float good = static_cast<float>(current), bad = static_cast<float>(target);
  for (int i = 0; i < 64; ++i) {
    const float mid = static_cast<float>(0.5 * (static_cast<double>(good) + bad));
    if (mid == good || mid == bad) break;
    trial[ControlParameter(port)] = mid;
    (Valid(trial, rate) ? good : bad) = mid;
  }
  return good;
}
