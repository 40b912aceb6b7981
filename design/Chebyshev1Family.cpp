// Chebyshev I: the all-pole prototype with its poles on an ellipse, the
// real pole at Q = Wp sinh(asinh(1/ep) / N), each pair with real part
// Q cos(theta) and squared magnitude M = (Wp sin(theta))^2 + Q^2; ripple
// apass up to the pass edge, the even-order gain 10^(-apass/20) in
// section 0.
#include <cmath>

#include "design/AllPoleSections.h"
#include "design/DesignOrder.h"
#include "design/DesignRoutines.h"

namespace {

class Chebyshev1Prototype final : public AnalogPrototype {
 public:
  Chebyshev1Prototype(const PrototypeEdges& edges, const DesignLevels&)
      : edges_(edges), evenGain_(1.0 / std::sqrt(1.0 + edges.ep * edges.ep)) {}

  int32_t EstimatedOrder() const override {
    return ChebyshevOrder(edges_.ep, edges_.es, edges_.passEdge, edges_.stopEdge);
  }
  double ZeroOrderGain() const override { return evenGain_; }
  void SetOrder(int32_t n, int32_t) override {
    n_ = n;
    q_ = edges_.passEdge * std::sinh(AsinhByLog(1.0 / edges_.ep) / static_cast<double>(n));
  }
  double EvenOrderGain() const override { return evenGain_; }
  PrototypeSection RealPoleSection() const override { return AllPoleRealPole(edges_.mapping, q_); }
  PrototypeSection PairSection(int32_t j) const override {
    const double theta = PoleAngle(j, n_);
    const double wp = edges_.passEdge;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    return AllPolePair(edges_.mapping, q_ * c, (wp * s) * (wp * s) + q_ * q_);
  }

 private:
  PrototypeEdges edges_;
  double evenGain_;
  int32_t n_ = 0;
  double q_ = 0.0;
};

}  // namespace

void DesignChebyshev1(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& edges,
                      const DesignLevels& levels) {
  DesignMappedPrototype<Chebyshev1Prototype>(cascade, order, responseType, edges, levels);
}
