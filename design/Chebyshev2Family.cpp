// Chebyshev II: the inverse Chebyshev prototype, G = sinh(asinh(es) / N) / Ws,
// each pair (Y s^2 + 1) / ((Y + G^2) s^2 - 2 G cos(theta) s + 1) with
// Y = (sin(theta) / Ws)^2, the real pole 1 / (G s + 1): flat pass band, the
// response at the nearer stop edge exactly -astop dB. A band design of a
// given order centres the band mapping on the stop edges instead of the
// pass edges, so the response is exactly -astop dB at both.
#include <cmath>

#include "design/DesignOrder.h"
#include "design/DesignRoutines.h"
#include "design/PrototypeTransform.h"

namespace {

class Chebyshev2Prototype final : public AnalogPrototype {
 public:
  Chebyshev2Prototype(const PrototypeEdges& edges, const DesignLevels&) : edges_(edges) {}

  int32_t EstimatedOrder() const override {
    return ChebyshevOrder(edges_.ep, edges_.es, edges_.passEdge, edges_.stopEdge);
  }
  double ZeroOrderGain() const override { return 1.0; }
  void SetOrder(int32_t n, int32_t) override {
    n_ = n;
    g_ = std::sinh(AsinhByLog(edges_.es) / static_cast<double>(n)) / edges_.stopEdge;
  }
  double EvenOrderGain() const override { return 1.0; }
  PrototypeSection RealPoleSection() const override {
    const double alpha = edges_.mapping.alpha;
    const double m = g_ + 1.0;
    switch (edges_.mapping.responseType) {
      case ResponseCode::BandPass:
        return {{1.0 / m, 0, -1.0 / m, 0, 0}, {1, -2.0 * alpha * g_ / m, (g_ - 1.0) / m, 0, 0}, {}};
      case ResponseCode::BandStop:
        return {{1.0 / m, -2.0 * alpha / m, 1.0 / m, 0, 0}, {1, -2.0 * alpha / m, (1.0 - g_) / m, 0, 0}, {}};
      default:
        return LowHighRealPole(edges_.mapping.sigma, 1.0 / m);
    }
  }
  PrototypeSection PairSection(int32_t j) const override {
    const double sigma = edges_.mapping.sigma, alpha = edges_.mapping.alpha;
    const double ws = edges_.stopEdge, g = g_, g2 = g_ * g_;
    const double theta = PoleAngle(j, n_);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double y = (s / ws) * (s / ws);
    const double d = y + g2 + 1.0 - 2.0 * g * c;
    const double outer = (y + 1.0) / d;
    const double a4 = (y + g2 + 2.0 * g * c + 1.0) / d;
    const double k = 2.0 * alpha * alpha + 1.0;
    const AnalogQuadratic factor{y, 1, y + g2, -2.0 * g * c, 1};
    switch (edges_.mapping.responseType) {
      case ResponseCode::BandPass:
        return {{outer, -4.0 * alpha * y / d, 2.0 * (k * y - 1.0) / d, -4.0 * alpha * y / d, outer},
                {1, 4.0 * alpha * (g * c - g2 - y) / d, 2.0 * (k * (y + g2) - 1.0) / d,
                 -4.0 * alpha * (y + g2 + g * c) / d, a4},
                factor};
      case ResponseCode::BandStop:
        return {{outer, -4.0 * alpha / d, 2.0 * (k - y) / d, -4.0 * alpha / d, outer},
                {1, -4.0 * alpha * (1.0 - g * c) / d, 2.0 * (k - g2 - y) / d,
                 -4.0 * alpha * (g * c + 1.0) / d, a4},
                factor};
      default:
        return {{outer, sigma * 2.0 * (1.0 - y) / d, outer, 0, 0},
                {1, sigma * 2.0 * (1.0 - g2 - y) / d, a4, 0, 0},
                factor};
    }
  }

 private:
  PrototypeEdges edges_;
  int32_t n_ = 0;
  double g_ = 0.0;
};

}  // namespace

void DesignChebyshev2(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& typed,
                      const DesignLevels& levels) {
  DesignEdges edges = typed;
  if (UsesFourEdges(responseType) && levels.order > 0) {
    edges.pass = typed.stop;
    edges.passHigh = typed.stopHigh;
  }
  DesignMappedPrototype<Chebyshev2Prototype>(cascade, order, responseType, edges, levels);
}
