// Butterworth: the all-pole prototype with its poles evenly spaced on a
// circle of radius wc, placed so that the pass edge is exactly -apass dB (a
// design of a given order has its -3 dB point there instead, ripple factor
// 1). Its band-stop sections are the band-pass sections of the inverted
// prototype (poles 1/p, radius 1/wc), with the band-stop numerators.
#include <cmath>

#include "design/AllPoleSections.h"
#include "design/DesignOrder.h"
#include "design/DesignRoutines.h"

namespace {

class ButterworthPrototype final : public AnalogPrototype {
 public:
  ButterworthPrototype(const PrototypeEdges& edges, const DesignLevels& levels)
      : edges_(edges), asked_(levels.order) {}

  int32_t EstimatedOrder() const override {
    return ButterworthOrder(edges_.ep, edges_.es, edges_.passEdge, edges_.stopEdge);
  }
  double ZeroOrderGain() const override { return 1.0; }
  void SetOrder(int32_t n, int32_t) override {
    n_ = n;
    wc_ = edges_.passEdge * std::pow(asked_ > 0 ? 1.0 : edges_.ep, -1.0 / static_cast<double>(n));
  }
  double EvenOrderGain() const override { return 1.0; }
  PrototypeSection RealPoleSection() const override {
    PrototypeSection section = AllPoleRealPole(edges_.mapping, wc_);
    if (edges_.mapping.BandStop()) section.a = AllPoleRealPole(BandPassOf(), 1.0 / wc_).a;
    return section;
  }
  PrototypeSection PairSection(int32_t j) const override {
    const double c = std::cos(PoleAngle(j, n_));
    PrototypeSection section = AllPolePair(edges_.mapping, wc_ * c, wc_ * wc_);
    if (edges_.mapping.BandStop()) {
      const double r = 1.0 / wc_;
      section.a = AllPolePair(BandPassOf(), r * c, r * r).a;
    }
    return section;
  }

 private:
  PrototypeMapping BandPassOf() const {
    PrototypeMapping bandPass = edges_.mapping;
    bandPass.responseType = ResponseCode::BandPass;
    return bandPass;
  }

  PrototypeEdges edges_;
  int32_t asked_ = 0;
  int32_t n_ = 0;
  double wc_ = 0.0;
};

}  // namespace

void DesignButterworth(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& edges,
                       const DesignLevels& levels) {
  DesignMappedPrototype<ButterworthPrototype>(cascade, order, responseType, edges, levels);
}
