// Every design that reports success does what was typed, as it runs: a
// table of seeded random specifications over all sixteen family and type
// pairs, plus the hard cases (bands far below the rate, steep elliptic
// transitions, very high orders), each designed by the effect and run
// through its audio path. The realised response is checked against the
// typed specification: the pass band within apass + 0.01 dB, the stop band
// at least astop - 0.1 dB down.
//
// Two measurements of what runs: the impulse response out of Process,
// transformed (whenever it decays within the run), and the response of the
// second-order sections the audio path runs, evaluated in extended precision
// on a dense grid of every band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "design/SecondOrderSections.h"
#include "dsp/Fft.h"
#include "platform/Platform.h"
#include "ui/ControlIds.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;

struct Typed {
  int32_t type, family;
  double fs, f1, f2, f3, f4, apass, astop;
};

std::string Describe(const Typed& t) {
  char text[256];
  std::snprintf(text, sizeof text, "type %d family %d fs %g edges %.17g %.17g %.17g %.17g apass %g astop %g",
                t.type, t.family, t.fs, t.f1, t.f2, t.f3, t.f4, t.apass, t.astop);
  return text;
}

// The pass and stop bands of a specification as closed intervals in Hz.
struct Interval {
  double lo, hi;
};
struct Bands {
  std::vector<Interval> pass, stop;
};

Bands BandsOf(const Typed& t) {
  const double nyquist = t.fs / 2;
  const double lo = std::min(t.f1, t.f2), hi = std::max(t.f1, t.f2);
  const double lo2 = std::min(t.f3, t.f4), hi2 = std::max(t.f3, t.f4);
  switch (t.type) {
    case LowPass:
      return {{{0, lo}}, {{hi, nyquist}}};
    case HighPass:
      return {{{hi, nyquist}}, {{0, lo}}};
    case BandPass:
      return {{{hi, lo2}}, {{0, lo}, {hi2, nyquist}}};
    default:
      return {{{0, lo}, {hi2, nyquist}}, {{hi, lo2}}};
  }
}

// Random specifications that make ordinary designs of every pair: edges
// from 10 Hz to near fs/2, transitions from steep to wide, levels from
// 0.1 dB to 3 dB and from 30 dB to 100 dB, at four rates.
std::vector<Typed> RandomSpecifications(int perPair, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto logUniform = [&](double a, double b) { return a * std::pow(b / a, unit(rng)); };
  const double rates[] = {44100, 48000, 96000, 192000};
  std::vector<Typed> out;
  for (const int32_t family : kFamilyCodes) {
    // Butterworth orders grow fastest with the transition's steepness.
    const double steepest = family == Butterworth ? 1.25 : 1.04;
    for (const int32_t type : CodesOf(InPortOrder(kAllTypes))) {
      for (int i = 0; i < perPair; ++i) {
        Typed t{type, family, rates[rng() % 4], 0, 0, 0, 0, logUniform(0.1, 3.0), 30.0 + 70.0 * unit(rng)};
        const double top = 0.45 * t.fs;
        const double ratio = logUniform(steepest, 4.0);
        if (!UsesFourEdges(type)) {
          const double edge = logUniform(10.0, top / 1.05);
          t.f1 = edge;
          t.f2 = std::min(top, edge * ratio);
          if (t.f2 <= t.f1) t.f2 = std::min(0.5 * t.fs, t.f1 * 1.05);
        } else {
          // The lower pair below the upper pair, both pairs of the same
          // steepness; for band-stop the stop band is the inner pair.
          const double inner = logUniform(10.0, top / (ratio * ratio * 1.2));
          const double width = logUniform(1.1, std::max(1.11, top / (inner * ratio * ratio)));
          const double outerLow = inner / ratio, innerHigh = inner * width,
                       outerHigh = std::min(top, innerHigh * ratio);
          t.f1 = outerLow;
          t.f2 = inner;
          t.f3 = innerHigh;
          t.f4 = outerHigh;
        }
        out.push_back(t);
      }
    }
  }
  return out;
}

// The hard cases: bands far below the rate, steep elliptic transitions, a
// 104th-order Butterworth low-pass.
std::vector<Typed> HardSpecifications() {
  return {
      {BandPass, Chebyshev1, 192000, 8.9, 17.8, 22.4, 44.9, 1, 60},
      {BandPass, Elliptic, 192000, 8.9, 17.8, 22.4, 44.9, 1, 60},
      {BandPass, Butterworth, 192000, 8.9, 17.8, 22.4, 44.9, 1, 60},
      {BandPass, Chebyshev2, 192000, 8.9, 17.8, 22.4, 44.9, 1, 60},
      {BandStop, Chebyshev1, 96000, 10, 20, 30, 60, 1, 60},
      {BandStop, Elliptic, 192000, 10, 20, 30, 60, 0.5, 80},
      {LowPass, Elliptic, 48000, 1000, 1000.1, 0, 0, 1, 60},
      {LowPass, Elliptic, 48000, 1000, 1000.01, 0, 0, 1, 60},
      {LowPass, Butterworth, 48000, 1000, 1100, 0, 0, 1, 80},
  };
}

using WideComplex = std::complex<long double>;

// The response of the second-order sections at f, in extended precision.
double BiquadsDb(const std::vector<Biquad>& biquads, double f, double fs) {
  const long double w = -2 * std::numbers::pi_v<long double> * f / fs;
  const WideComplex z(std::cos(w), std::sin(w));
  WideComplex h(1, 0);
  for (const Biquad& q : biquads)
    h *= ((long double)q.b0 + z * ((long double)q.b1 + z * (long double)q.b2)) /
         (1.0L + z * ((long double)q.a1 + z * (long double)q.a2));
  return static_cast<double>(20 * std::log10(std::abs(h)));
}

struct Verdict {
  double worstPass = 0;  // lowest level in the pass band (dB)
  double highestPass = -1e9;
  double worstStop = -1e9;  // highest level in the stop band (dB)
};

template <class Level>
Verdict Judge(const Bands& bands, Level level, const std::vector<double>& frequencies) {
  Verdict v;
  for (const double f : frequencies) {
    const double db = level(f);
    for (const Interval& i : bands.pass)
      if (f >= i.lo && f <= i.hi) {
        v.worstPass = std::min(v.worstPass, db);
        v.highestPass = std::max(v.highestPass, db);
      }
    for (const Interval& i : bands.stop)
      if (f >= i.lo && f <= i.hi) v.worstStop = std::max(v.worstStop, db);
  }
  return v;
}

void ExpectMeets(const Typed& t, const Verdict& v, const char* how) {
  EXPECT_GE(v.worstPass, -(t.apass + 0.01)) << how << ": " << Describe(t);
  EXPECT_LE(v.highestPass, 0.01) << how << ": " << Describe(t);
  EXPECT_LE(v.worstStop, -(t.astop - 0.1)) << how << ": " << Describe(t);
}

// A dense grid of every band, its edges included.
std::vector<double> BandGrid(const Bands& bands) {
  std::vector<double> grid;
  for (const auto* list : {&bands.pass, &bands.stop})
    for (const Interval& i : *list)
      for (int k = 0; k <= 400; ++k) grid.push_back(i.lo + (i.hi - i.lo) * k / 400.0);
  return grid;
}

class Differential : public ::testing::Test {
 protected:
  FakeHost host;
  FakeHost::Effect effect;
  int designed = 0, transformed = 0, refused = 0;

  void SetUp() override {
    host.block = 4096;
    effect = host.Load();
  }

  bool Refused() {
    char text[64] = {};
    const HWND status = GetDlgItem(effect->propDialog.GetSafeHwnd(), IDC_STATUS);
    GetWindowText(status, text, sizeof text);
    return IsWindowEnabled(status) && std::string(text) == "Error!!";
  }

  // One host block through Process: `in` filtered into `out`; pin 0 (the
  // impulse-response approximation) goes to `pin0`.
  void ProcessBlock(std::vector<double>& in, std::vector<double>& pin0, std::vector<double>& out) {
    PinDescriptor input{in.data(), 2, 1, host.block, host.block};
    PinDescriptor irPin{pin0.data(), 2, 0, host.block, host.block};
    PinDescriptor filtered{out.data(), 2, 0, host.block, host.block};
    PinDescriptor* inputs[1] = {&input};
    PinDescriptor* outputs[2] = {&irPin, &filtered};
    effect->operations->process(effect->AsEffect(), inputs, outputs, nullptr);
  }

  // The impulse through Process in blocks until its tail has died away (at
  // most 2^17 samples); empty when it has not.
  std::vector<double> ImpulseResponse() {
    constexpr size_t kMax = size_t{1} << 17;
    const auto block = static_cast<size_t>(host.block);
    std::vector<double> ir, in(block), pin0(block), pin1(block);
    effect->operations->start(effect->AsEffect());
    bool decayed = false;
    while (ir.size() < kMax && !decayed) {
      std::fill(in.begin(), in.end(), 0.0);
      if (ir.empty()) in[0] = 1.0;
      ProcessBlock(in, pin0, pin1);
      double tail = 0;
      for (const double y : pin1) tail += std::fabs(y);
      decayed = ir.size() > 0 && tail < 1e-8;
      ir.insert(ir.end(), pin1.begin(), pin1.end());
    }
    effect->operations->stop(effect->AsEffect());
    if (!decayed) ir.clear();
    return ir;
  }

  void Check(const Typed& t) {
    FilterSpec& spec = effect->spec;
    spec.responseType = t.type;
    spec.family = t.family;
    spec.fs = t.fs;
    spec.f1 = t.f1;
    spec.f2 = t.f2;
    spec.f3 = t.f3;
    spec.f4 = t.f4;
    spec.apass = t.apass;
    spec.astop = t.astop;
    effect->DesignFilter(t.type, t.family);
    if (Refused()) {
      ++refused;
      return;
    }
    ++designed;
    const Bands bands = BandsOf(t);
    const std::vector<Biquad> biquads = RealiseSecondOrderSections(effect->cascade);
    ExpectMeets(t,
                Judge(
                    bands, [&](double f) { return BiquadsDb(biquads, f, t.fs); }, BandGrid(bands)),
                "sections as run");

    std::vector<double> ir = ImpulseResponse();
    if (ir.empty()) return;
    ++transformed;
    size_t length = 1;
    while (length < 2 * ir.size()) length *= 2;
    std::vector<std::complex<double>> spectrum(length);
    for (size_t i = 0; i < ir.size(); ++i) spectrum[i] = ir[i];
    ForwardComplexTransform(static_cast<int32_t>(length), spectrum.data(), spectrum.data());
    std::vector<double> bins;
    for (size_t k = 0; k <= length / 2; ++k)
      bins.push_back(t.fs * static_cast<double>(k) / static_cast<double>(length));
    const auto level = [&](double f) {
      const auto k = static_cast<size_t>(std::llround(f * static_cast<double>(length) / t.fs));
      return 20 * std::log10(std::max(std::abs(spectrum[k]), 1e-300));
    };
    ExpectMeets(t, Judge(bands, level, bins), "impulse through Process");
  }
};

TEST_F(Differential, RandomSpecificationsMeetWhatWasTypedAsTheyRun) {
  for (const Typed& t : RandomSpecifications(20, 20261231)) Check(t);
  EXPECT_EQ(designed + refused, 320);
  EXPECT_LE(refused, 3);
  EXPECT_GE(transformed, 250);
}

// Cascades double precision cannot run end in "Error!!" like an unstable
// design: no cascade runs and the signal passes unchanged, where it would
// have blown up (+167 dBFS for the 366th-order low-pass). The 104th-order
// low-pass runs cleanly.
TEST_F(Differential, CascadesTooNoisyToRunTakeTheErrorPath) {
  struct Case {
    Typed typed;
    bool refused;
  };
  const Case cases[] = {{{LowPass, Butterworth, 48000, 10000, 10200, 0, 0, 1, 80}, true},
                        {{LowPass, Chebyshev1, 48000, 10000, 10020, 0, 0, 1, 80}, true},
                        {{LowPass, Butterworth, 48000, 1000, 1100, 0, 0, 1, 80}, false}};
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> half(-0.5, 0.5);
  std::vector<double> noise(static_cast<size_t>(host.block));
  for (const Case& c : cases) {
    Check(c.typed);
    EXPECT_EQ(Refused(), c.refused) << Describe(c.typed);
    effect->operations->start(effect->AsEffect());
    double peak = 0, difference = 0;
    for (int b = 0; b < 16; ++b) {
      for (double& v : noise) v = half(rng);
      std::vector<double> in = noise, pin0(noise.size()), pin1(noise.size());
      ProcessBlock(in, pin0, pin1);
      for (size_t i = 0; i < noise.size(); ++i) {
        peak = std::max(peak, std::fabs(pin1[i]));
        difference = std::max(difference, std::fabs(pin1[i] - noise[i]));
      }
    }
    effect->operations->stop(effect->AsEffect());
    EXPECT_LE(peak, 1.0) << Describe(c.typed);
    if (c.refused) {
      EXPECT_EQ(difference, 0.0) << Describe(c.typed);
    }
  }
  EXPECT_EQ(designed, 1);
}

// An edge at fs/2 that sets the design's scale puts every pole on z = -1 and
// only rounding keeps it inside: a high-pass passing from fs/2 would mute
// its pass band as it runs (its output 200 dB down for some 1e15 samples) or
// lift it by 5 dB (elliptic). Those end in "Error!!"; edges at fs/2 that do
// not scale the poles still design and meet what was typed.
TEST_F(Differential, EdgesAtHalfTheRateThatPutPolesOnTheUnitCircleTakeTheErrorPath) {
  struct Case {
    Typed typed;
    bool refused;
  };
  const Case cases[] = {
      {{HighPass, Butterworth, 176400, 53.386875385208789, 88200, 0, 0, 0.291556, 117.079}, true},
      {{HighPass, Chebyshev1, 48000, 24000, 20655.19483769597, 0, 0, 2.12039, 58.1646}, true},
      {{HighPass, Elliptic, 8000, 4000, 3901.456747584687, 0, 0, 1.24944, 35.0428}, true},
      {{HighPass, Chebyshev2, 48000, 1000, 24000, 0, 0, 1, 60}, false},
      {{LowPass, Butterworth, 48000, 1000, 24000, 0, 0, 1, 60}, false},
      {{LowPass, Elliptic, 48000, 1000, 24000, 0, 0, 1, 60}, false}};
  for (const Case& c : cases) {
    Check(c.typed);
    EXPECT_EQ(Refused(), c.refused) << Describe(c.typed);
  }
  EXPECT_EQ(refused, 3);
}

TEST_F(Differential, HardSpecificationsMeetWhatWasTypedAsTheyRun) {
  for (const Typed& t : HardSpecifications()) Check(t);
  EXPECT_EQ(refused, 0);
}

}  // namespace
