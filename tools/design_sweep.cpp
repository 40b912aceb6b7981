// design_sweep: seeded random specifications of every family and type
// (rates 8 kHz to 768 kHz, edges from 0.5 Hz to fs/2, narrow transitions,
// low bands at high rates, edges at 0 Hz and at fs/2, Apass 0.001 to 6 dB,
// Astop 10 to 150 dB) designed through the design library. Every "ok" is
// checked against what was typed, over each whole pass and stop region, on
// the second-order sections the audio path runs, and run in double against
// extended precision on white noise; every refusal's own sections (the
// routine's output before any judgement) are checked the same way, to count
// the refusals of filters that would in fact have worked.
//
//   design_sweep [--count N] [--seed S] [--threads T] [--samples LOG2] [--longest LOG2] [--csv FILE]
//                [--examples K] [--only I]
//
// Runs take 2^LOG2 samples (default 16), longer for filters whose slowest
// pole has not settled, up to 2^longest (default 20).
//
// Minutes of run time for the default 24000 specifications; not a test.
#include <sched.h>
#include <virelance/Design.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "design/Cascade.h"
#include "protocol/FilterCodes.h"
#include "design/FilterSpec.h"
#include "design/RoundingNoise.h"
#include "design/Routing.h"
#include "design/SecondOrderSections.h"

namespace {

using Wide = long double;
using Quad = __float128;
constexpr Wide kPi = std::numbers::pi_v<long double>;

// ---------------------------------------------------------------- specs

struct Spec {
  int family = 12, type = 4;
  double f1 = 0, f2 = 0, f3 = 0, f4 = 0, apass = 1, astop = 60, fs = 48000;
};

const char* FamilyArg(int f) { return FindCode(kAllFamilies, f)->commandName; }
const char* TypeArg(int t) { return FindCode(kAllTypes, t)->commandName; }

std::string CommandLine(const Spec& s) {
  char text[512];
  std::snprintf(
      text, sizeof text,
      "--family %s --type %s --f1 %.17g --f2 %.17g --f3 %.17g --f4 %.17g --apass %.17g --astop %.17g "
      "--rate %.17g",
      FamilyArg(s.family), TypeArg(s.type), s.f1, s.f2, s.f3, s.f4, s.apass, s.astop, s.fs);
  return text;
}

// One random specification, from its own seed so that the sweep gives the
// same specifications whatever the number of threads.
Spec RandomSpec(uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(rng)); };
  const auto chance = [&](double p) { return unit(rng) < p; };
  static const double rates[] = {8000,  11025, 16000,  22050,  24000,  32000,  44100,  48000,
                                 88200, 96000, 176400, 192000, 352800, 384000, 705600, 768000};
  Spec s;
  s.family = kFamilyCodes[rng() % kFamilyCodes.size()];
  s.type = kResponseCodes[rng() % kResponseCodes.size()];
  s.fs = chance(0.7) ? rates[rng() % std::size(rates)] : std::round(logUniform(8000, 768000));
  s.apass = logUniform(0.001, 6);
  s.astop = 10 + 140 * unit(rng);
  const double nyquist = s.fs / 2;
  const double base = chance(0.25) ? logUniform(0.5, 100) : logUniform(0.5, nyquist);
  // Relative transition widths from a hair to an octave and more.
  const auto width = [&] { return chance(0.3) ? logUniform(1e-7, 1e-3) : logUniform(1e-3, 1.5); };
  const auto clampEdge = [&](double f) { return std::min(f, nyquist); };
  double e[4];  // the four edges in increasing frequency (two for low-pass and high-pass)
  if (!UsesFourEdges(s.type)) {
    e[0] = clampEdge(base);
    e[1] = clampEdge(base * (1 + width()));
    if (chance(0.05)) e[0] = 0;
    if (chance(0.05)) e[1] = nyquist;
    if (e[0] == e[1]) e[0] = e[1] / (1 + width());
    // lowpass: pass then stop; highpass: stop then pass.
    s.f1 = e[0];
    s.f2 = e[1];
    if (chance(0.5)) std::swap(s.f1, s.f2);
    return s;
  }
  const double band = chance(0.3) ? logUniform(1e-5, 1e-2) : logUniform(1e-2, 10);
  e[1] = base;
  e[2] = base * (1 + band);
  e[0] = e[1] / (1 + width());
  e[3] = e[2] * (1 + width());
  for (double& f : e) f = clampEdge(f);
  if (chance(0.04)) e[0] = 0;
  if (chance(0.04)) e[3] = nyquist;
  // bandpass: f1, f2 = lower stop and pass; f3, f4 = upper pass and stop.
  // bandstop: f1, f2 = lower pass and stop; f3, f4 = upper stop and pass.
  s.f1 = e[0];
  s.f2 = e[1];
  s.f3 = e[2];
  s.f4 = e[3];
  if (chance(0.5)) std::swap(s.f1, s.f2);
  if (chance(0.5)) std::swap(s.f3, s.f4);
  if (chance(0.02)) std::swap(s.f2, s.f4);  // an inverted band now and then
  return s;
}

// The typed tolerance scheme: pass regions within [-(apass + 0.01), +0.01]
// dB, stop regions at or below -(astop - 0.01) dB.
struct Region {
  bool pass;
  double lo, hi;  // Hz
};

std::vector<Region> Regions(const Spec& s) {
  const double ny = s.fs / 2;
  const double a = std::min(s.f1, s.f2), b = std::max(s.f1, s.f2);
  const double c = std::min(s.f3, s.f4), d = std::max(s.f3, s.f4);
  switch (s.type) {
    case 4:
      return {{true, 0, a}, {false, b, ny}};
    case 3:
      return {{false, 0, a}, {true, b, ny}};
    case 1:
      return {{false, 0, a}, {true, b, c}, {false, d, ny}};
    default:
      return {{true, 0, a}, {false, b, c}, {true, d, ny}};
  }
}

// Whether the typed scheme is a scheme at all (regions in order, none
// inverted): only then can sections be said to meet it.
bool SchemeIsSound(const Spec& s) {
  const auto r = Regions(s);
  double last = 0;
  for (const Region& g : r) {
    if (!(g.lo >= last && g.hi >= g.lo && g.hi <= s.fs / 2)) return false;
    last = g.hi;
  }
  return s.apass > 0 && s.astop > s.apass && s.fs > 0;
}

// ---------------------------------------------------------------- response

struct Sos {
  double b0, b1, b2, a1, a2;
};

// A root of a second-order polynomial as radius, 1 - radius and angle.
struct Root {
  Wide r, gap, theta;
  Wide hs = std::sin(theta / 2), hc = std::cos(theta / 2);
};

Quad QuadSqrt(Quad x) {
  if (x <= 0) return 0;
  Quad s = std::sqrt(static_cast<long double>(x));
  s = (s + x / s) / 2;
  return (s + x / s) / 2;
}

// Roots in z of c0 z^2 + c1 z + c2 (c0 != 0), in quadruple precision:
// conjugate pairs by radius sqrt(c2 / c0), real ones by the stable formula.
void QuadraticRoots(double c0, double c1, double c2, std::vector<Root>& out) {
  if (c0 == 0) {
    if (c1 != 0) {
      const Quad x = -static_cast<Quad>(c2) / c1;
      const Quad ax = x < 0 ? -x : x;
      out.push_back({static_cast<Wide>(ax), static_cast<Wide>(1 - ax), x < 0 ? kPi : 0});
    }
    return;
  }
  const Quad p = static_cast<Quad>(c1) / c0, q = static_cast<Quad>(c2) / c0;
  const Quad disc = p * p - 4 * q;
  if (disc < 0) {
    const Quad r = QuadSqrt(q);
    const Quad gap = (1 - q) / (1 + r);
    const Wide theta = std::atan2(static_cast<Wide>(QuadSqrt(-disc) / 2), static_cast<Wide>(-p / 2));
    out.push_back({static_cast<Wide>(r), static_cast<Wide>(gap), theta});
    out.push_back({static_cast<Wide>(r), static_cast<Wide>(gap), -theta});
    return;
  }
  const Quad sq = QuadSqrt(disc);
  const Quad big = -(p + (p >= 0 ? sq : -sq)) / 2;
  const Quad x1 = big, x2 = big != 0 ? q / big : 0;
  for (const Quad x : {x1, x2}) {
    const Quad ax = x < 0 ? -x : x;
    out.push_back({static_cast<Wide>(ax), static_cast<Wide>(1 - ax), x < 0 ? kPi : 0});
  }
}

struct Factored {
  Wide logGain = 0;  // ln of the product of the leading numerator coefficients
  bool zeroGain = false;
  std::vector<Root> zeros, poles;
};

Factored Factor(const std::vector<Sos>& sos) {
  Factored f;
  for (const Sos& s : sos) {
    // b0 + b1 w + b2 w^2 = b0 (1 - z1 w)(1 - z2 w) when b0 != 0; with b0 = 0
    // it is w (b1 + b2 w).
    if (s.b0 != 0) {
      f.logGain += std::log(std::fabs(static_cast<Wide>(s.b0)));
      QuadraticRoots(s.b0, s.b1, s.b2, f.zeros);
    } else if (s.b1 != 0) {
      f.logGain += std::log(std::fabs(static_cast<Wide>(s.b1)));
      QuadraticRoots(0, s.b1, s.b2, f.zeros);
    } else if (s.b2 != 0) {
      f.logGain += std::log(std::fabs(static_cast<Wide>(s.b2)));
    } else {
      f.zeroGain = true;
    }
    QuadraticRoots(1, s.a1, s.a2, f.poles);
  }
  return f;
}

// |1 - r e^(j theta) e^(-j w)|^2 without cancellation, from sin and cos of
// w / 2.
Wide FactorPower(const Root& root, Wide sw, Wide cw) {
  const Wide s = sw * root.hc - cw * root.hs;
  return root.gap * root.gap + 4 * root.r * s * s;
}

// Level in dB of the factored cascade at angle w: products of the factors,
// folded into a logarithm every few factors so nothing overflows.
Wide LevelDb(const Factored& f, Wide w) {
  if (f.zeroGain) return -1e9L;
  Wide logPower = 2 * f.logGain, product = 1;
  const Wide sw = std::sin(w / 2), cw = std::cos(w / 2);
  int pending = 0;
  const auto fold = [&] {
    logPower += std::log(product);
    product = 1;
    pending = 0;
  };
  for (const Root& z : f.zeros) {
    product *= FactorPower(z, sw, cw);
    if (++pending == 24) fold();
  }
  for (const Root& p : f.poles) {
    product /= FactorPower(p, sw, cw);
    if (++pending == 24) fold();
  }
  fold();
  return 10 * logPower / std::log(Wide(10));
}

// The same level evaluated directly in quadruple precision from the
// coefficients, to cross-check the factored form at the worst points.
Wide DirectLevelDb(const std::vector<Sos>& sos, Wide w) {
  const Quad c = std::cos(w), s = -std::sin(w);
  const Quad c2 = c * c - s * s, s2 = 2 * c * s;
  Wide logPower = 0;
  for (const Sos& q : sos) {
    const Quad nr = q.b0 + q.b1 * c + q.b2 * c2, ni = q.b1 * s + q.b2 * s2;
    const Quad dr = 1 + q.a1 * c + q.a2 * c2, di = q.a1 * s + q.a2 * s2;
    logPower +=
        std::log(static_cast<Wide>(nr * nr + ni * ni)) - std::log(static_cast<Wide>(dr * dr + di * di));
  }
  return 10 * logPower / std::log(Wide(10));
}

struct Violation {
  double worstDb = 0;  // how far outside the scheme (0: inside)
  double atHz = 0;
  bool crossCheckDisagrees = false;
};

// Golden-section search of the extreme of the level on [a, b].
Wide Refine(const Factored& f, Wide a, Wide b, bool findMax, Wide& at) {
  const Wide g = (std::sqrt(Wide(5)) - 1) / 2;
  Wide x1 = b - g * (b - a), x2 = a + g * (b - a);
  Wide v1 = LevelDb(f, x1), v2 = LevelDb(f, x2);
  for (int i = 0; i < 60 && b - a > 1e-18L * std::max(Wide(1e-12), b); ++i) {
    const bool keepLeft = findMax ? v1 > v2 : v1 < v2;
    if (keepLeft) {
      b = x2;
      x2 = x1;
      v2 = v1;
      x1 = b - g * (b - a);
      v1 = LevelDb(f, x1);
    } else {
      a = x1;
      x1 = x2;
      v1 = v2;
      x2 = a + g * (b - a);
      v2 = LevelDb(f, x2);
    }
  }
  const bool first = findMax ? v1 > v2 : v1 < v2;
  at = first ? x1 : x2;
  return first ? v1 : v2;
}

Violation CheckScheme(const std::vector<Sos>& sos, const Spec& spec) {
  const Factored f = Factor(sos);
  const Wide toAngle = 2 * kPi / spec.fs;
  // Features to resolve: every pole and every zero, by angle and width.
  std::vector<std::pair<Wide, Wide>> features;
  std::unordered_set<uint64_t> seen;
  const auto addFeature = [&](const Root& r, bool zero) {
    const Wide theta = std::fabs(r.theta);
    const Wide width = std::max(std::fabs(r.gap), Wide(1e-16));
    const auto key = static_cast<uint64_t>(std::llround(theta / (width / 4))) * 1315423911ull ^
                     static_cast<uint64_t>(std::llround(2 * std::log2(width))) ^ (zero ? 0x9e37ull : 0);
    if (seen.insert(key).second) features.emplace_back(theta, width);
  };
  for (const Root& p : f.poles) addFeature(p, false);
  for (const Root& z : f.zeros) addFeature(z, true);

  Violation v;
  for (const Region& region : Regions(spec)) {
    const Wide lo = region.lo * toAngle, hi = region.hi * toAngle;
    std::vector<Wide> grid = {lo, hi};
    const Wide span = hi - lo;
    for (int i = 1; i < 2000; ++i) grid.push_back(lo + span * i / 2000);
    for (int k = 4; k <= 64; k += 2) {
      const Wide d = span * std::pow(Wide(10), -Wide(k) / 4);
      grid.push_back(lo + d);
      grid.push_back(hi - d);
    }
    static const Wide steps[] = {0, 0.125, 0.25, 0.5, 0.75, 1,  1.5, 2,    3,   4,
                                 6, 8,     12,   16,  32,   64, 256, 1024, 1e4, 1e5};
    for (const auto& [theta, width] : features)
      for (const Wide t : steps)
        for (const Wide x : {theta - t * width, theta + t * width})
          if (x > lo && x < hi) grid.push_back(x);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    std::vector<Wide> level(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) level[i] = LevelDb(f, grid[i]);
    // The extremes among the samples, each refined between its neighbours.
    const auto worst = [&](bool findMax) {
      std::vector<size_t> order(grid.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      const size_t keep = std::min<size_t>(8, order.size());
      std::partial_sort(
          order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
          [&](size_t a, size_t b) { return findMax ? level[a] > level[b] : level[a] < level[b]; });
      Wide best = level[order[0]], at = grid[order[0]];
      for (size_t k = 0; k < keep; ++k) {
        const size_t i = order[k];
        Wide where = grid[i];
        const Wide value =
            Refine(f, grid[i > 0 ? i - 1 : i], grid[i + 1 < grid.size() ? i + 1 : i], findMax, where);
        const Wide chosen = findMax ? std::max(value, level[i]) : std::min(value, level[i]);
        if (findMax ? chosen > best : chosen < best) {
          best = chosen;
          at = value == chosen ? where : grid[i];
        }
      }
      return std::pair<Wide, Wide>(best, at);
    };
    const auto note = [&](Wide excess, Wide at) {
      if (excess > v.worstDb) {
        v.worstDb = static_cast<double>(excess);
        v.atHz = static_cast<double>(at / toAngle);
        const Wide direct = DirectLevelDb(sos, at), factored = LevelDb(f, at);
        v.crossCheckDisagrees = std::fabs(direct - factored) > 1e-3L + 1e-6L * std::fabs(factored);
      }
    };
    if (region.pass) {
      const auto [top, atTop] = worst(true);
      note(top - Wide(0.01), atTop);
      const auto [bottom, atBottom] = worst(false);
      note(-(spec.apass + 0.01) - bottom, atBottom);
    } else {
      const auto [top, atTop] = worst(true);
      note(top + (spec.astop - 0.01), atTop);
    }
  }
  return v;
}

// ---------------------------------------------------------------- running

struct RunResult {
  bool finite = true;
  double noise = 0;         // rms of double minus extended output over input rms
  double timeConstant = 0;  // samples, 1 / (1 - largest pole radius)
  double largestRadius = 0;
};

RunResult Run(const std::vector<Sos>& sos, int log2Samples, uint64_t seed) {
  RunResult r;
  const Factored f = Factor(sos);
  Wide largest = 0, smallestGap = 1;
  for (const Root& p : f.poles) {
    largest = std::max(largest, p.r);
    smallestGap = std::min(smallestGap, p.gap);
  }
  r.largestRadius = static_cast<double>(largest);
  r.timeConstant = smallestGap > 0 ? static_cast<double>(1 / smallestGap) : INFINITY;
  const size_t n = size_t{1} << log2Samples;
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> y(n);
  for (double& v : y) v = uniform(rng);
  std::vector<Wide> w(y.begin(), y.end());
  for (const Sos& q : sos) {
    double p = 0, x1 = 0, y1 = 0;
    Wide pw = 0, x1w = 0, y1w = 0;
    for (size_t i = 0; i < n; ++i) {
      const double x = y[i];
      const double out = (p + q.b0 * x) - q.a1 * y1;
      p = (q.b1 * x + q.b2 * x1) - q.a2 * y1;
      x1 = x;
      y1 = out;
      y[i] = out;
      const Wide xw = w[i];
      const Wide outw = (pw + q.b0 * xw) - q.a1 * y1w;
      pw = (q.b1 * xw + q.b2 * x1w) - q.a2 * y1w;
      x1w = xw;
      y1w = outw;
      w[i] = outw;
    }
  }
  Wide power = 0;
  for (size_t i = n / 2; i < n; ++i) {
    if (!std::isfinite(y[i]) || !std::isfinite(w[i])) {
      r.finite = false;
      return r;
    }
    const Wide d = y[i] - w[i];
    power += d * d;
  }
  // Uniform input on [-1, 1] has rms 1/sqrt(3).
  r.noise = static_cast<double>(std::sqrt(power / static_cast<Wide>(n / 2)) * std::sqrt(Wide(3)));
  return r;
}

double AllowedNoise(double astop) { return std::pow(10.0, -std::min(astop, 100.0) / 20.0); }

// ---------------------------------------------------------------- sweep

struct Outcome {
  int index = 0;
  Spec spec;
  std::string status;  // "ok", "invalid", "error"
  int order = 0;
  std::string reason;  // the library's reason text (empty when none)
  std::string check;   // the library's check id
  bool own = false;    // own sections available
  bool meets = false, runs = false, slow = false, poleOutside = false, crossDisagrees = false;
  double worstDb = 0, atHz = 0, noise = 0, estimate = 0, radius = 0;
};

std::vector<Sos> FromLibrary(const virelance::Filter& filter) {
  std::vector<Sos> out;
  for (const auto& s : filter.secondOrderSections) out.push_back({s[0], s[1], s[2], s[4], s[5]});
  return out;
}

std::vector<Sos> OwnSections(const Spec& s) {
  FilterSpec spec;
  spec.fs = s.fs;
  spec.family = s.family;
  spec.responseType = s.type;
  spec.f1 = s.f1;
  spec.f2 = s.f2;
  spec.f3 = s.f3;
  spec.f4 = s.f4;
  spec.apass = s.apass;
  spec.astop = s.astop;
  Cascade cascade;
  try {
    if (!RunRoutineUnchecked(cascade, spec, s.type, s.family)) return {};
  } catch (...) {
    return {};
  }
  for (double v : cascade.sections.b)
    if (!std::isfinite(v)) return {};
  for (double v : cascade.sections.a)
    if (!std::isfinite(v)) return {};
  std::vector<Sos> out;
  for (const Biquad& q : RealiseSecondOrderSections(cascade)) {
    if (!(std::isfinite(q.b0) && std::isfinite(q.b1) && std::isfinite(q.b2) && std::isfinite(q.a1) &&
          std::isfinite(q.a2)))
      return {};
    out.push_back({q.b0, q.b1, q.b2, q.a1, q.a2});
  }
  return out;
}

Outcome Evaluate(const Spec& spec, int log2Samples, int longestRun, uint64_t seed) {
  Outcome o;
  o.spec = spec;
  virelance::Specification lib;
  lib.family = static_cast<virelance::Family>(spec.family);
  lib.type = static_cast<virelance::ResponseType>(spec.type);
  lib.f1 = spec.f1;
  lib.f2 = spec.f2;
  lib.f3 = spec.f3;
  lib.f4 = spec.f4;
  lib.apass = spec.apass;
  lib.astop = spec.astop;
  lib.sampleRate = spec.fs;
  const virelance::Filter filter = virelance::Design(lib);
  o.order = filter.order;
  o.status = filter.status == virelance::Status::Ok
                 ? "ok"
                 : (filter.status == virelance::Status::InvalidParameters ? "invalid" : "error");
  o.reason = filter.reason.text;
  o.check = filter.reason.check;
  std::vector<Sos> sos = o.status == "ok" ? FromLibrary(filter) : OwnSections(spec);
  if (sos.empty() || !SchemeIsSound(spec)) return o;
  o.own = true;
  const Violation v = CheckScheme(sos, spec);
  o.worstDb = v.worstDb;
  o.atHz = v.atHz;
  o.crossDisagrees = v.crossCheckDisagrees;
  o.meets = v.worstDb <= 0;
  // A filter whose slowest pole needs longer than the run to settle runs
  // longer, up to 2^23 samples, as far as its length allows.
  int samples = log2Samples;
  {
    Wide smallestGap = 1;
    for (const Root& p : Factor(sos).poles) smallestGap = std::min(smallestGap, p.gap);
    const double settle = smallestGap > 0 ? static_cast<double>(8 / smallestGap) : INFINITY;
    while (samples < longestRun && static_cast<double>(size_t{1} << samples) < settle &&
           static_cast<double>(sos.size()) * static_cast<double>(size_t{2} << samples) <= 5e7)
      ++samples;
  }
  const RunResult r = Run(sos, samples, seed);
  o.radius = r.largestRadius;
  o.poleOutside = !(r.largestRadius < 1);
  o.slow = r.timeConstant > static_cast<double>(size_t{1} << (samples - 3));
  o.noise = r.noise;
  std::vector<Biquad> biquads;
  for (const Sos& q : sos) biquads.push_back({q.b0, q.b1, q.b2, q.a1, q.a2});
  o.estimate = EstimatedRoundingNoise(biquads);
  o.runs = r.finite && !o.poleOutside && r.noise <= AllowedNoise(spec.astop);
  return o;
}

int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return 1;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(std::min<double>(
      static_cast<double>(v.size() - 1), std::floor(p * static_cast<double>(v.size() - 1) + 0.5)));
  return v[i];
}

}  // namespace

int main(int argc, char** argv) {
  int count = 24000, threads = ProcessorCount(), log2Samples = 16, longestRun = 20, examples = 4, only = -1;
  uint64_t seed = 21;
  std::string csv;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--count")
      count = std::atoi(argv[i + 1]);
    else if (a == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--threads")
      threads = std::atoi(argv[i + 1]);
    else if (a == "--samples")
      log2Samples = std::atoi(argv[i + 1]);
    else if (a == "--csv")
      csv = argv[i + 1];
    else if (a == "--examples")
      examples = std::atoi(argv[i + 1]);
    else if (a == "--only")
      only = std::atoi(argv[i + 1]);
    else if (a == "--longest")
      longestRun = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "design_sweep: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (only >= 0) {
    // One specification of the sequence, in detail.
    const uint64_t specSeed = seed * 1000003ull + static_cast<uint64_t>(only);
    const Outcome o = Evaluate(RandomSpec(specSeed), log2Samples, longestRun, specSeed ^ 0x5eed);
    std::printf(
        "%s\nstatus %s, order %d, own %d, meets %d (worst %.6g dB at %.12g Hz), runs %d, slow %d\n"
        "noise %.6g, figure %.6g, radius 1-%.6g\nreason [%s] %s\n",
        CommandLine(o.spec).c_str(), o.status.c_str(), o.order, o.own, o.meets, o.worstDb, o.atHz, o.runs,
        o.slow, o.noise, o.estimate, 1 - o.radius, o.check.c_str(), o.reason.c_str());
    return 0;
  }
  std::vector<Outcome> outcomes(static_cast<size_t>(count));
  std::atomic<int> next{0}, done{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int i; (i = next.fetch_add(1)) < count;) {
        const uint64_t specSeed = seed * 1000003ull + static_cast<uint64_t>(i);
        outcomes[static_cast<size_t>(i)] =
            Evaluate(RandomSpec(specSeed), log2Samples, longestRun, specSeed ^ 0x5eed);
        outcomes[static_cast<size_t>(i)].index = i;
        const int d = done.fetch_add(1) + 1;
        if (d % 1000 == 0) std::fprintf(stderr, "design_sweep: %d of %d\n", d, count);
      }
    });
  for (auto& t : pool) t.join();

  std::map<std::string, int> counts;
  std::map<std::string, std::vector<const Outcome*>> samples;
  std::vector<double> noiseError;
  int good = 0, goodRefused = 0, goodSlow = 0, goodSlowRefused = 0;
  const auto tally = [&](const std::string& key, const Outcome& o) {
    ++counts[key];
    if (static_cast<int>(samples[key].size()) < examples) samples[key].push_back(&o);
  };
  for (const Outcome& o : outcomes) {
    tally("status " + o.status, o);
    if (o.status != "ok" && o.reason.empty()) tally("refusal without reason (" + o.status + ")", o);
    if (o.status != "ok") tally("refusal check " + (o.check.empty() ? std::string("?") : o.check), o);
    if (o.crossDisagrees) tally("cross-check of the level disagrees", o);
    if (o.status == "ok") {
      if (!o.own) tally("ok without sections or with an unsound scheme", o);
      if (o.own && !o.meets) tally("ok misses the typed specification", o);
      if (o.own && !o.meets && o.worstDb < 0.05) tally("  (of which by less than 0.05 dB)", o);
      if (o.own && !o.runs) tally("ok does not run cleanly (noise above the limit or not finite)", o);
      if (o.own && o.poleOutside) tally("ok with a pole on or outside the unit circle", o);
    }
    // Meets and runs: the own sections meet the typed scheme and their run
    // stays finite and within the noise limit. A filter whose slowest pole
    // needs longer than its run to settle is counted apart: its noise may
    // still be growing when the run ends.
    if (o.own && o.meets && o.runs && o.status != "invalid") {
      ++(o.slow ? goodSlow : good);
      if (o.status != "ok") {
        ++(o.slow ? goodSlowRefused : goodRefused);
        tally(std::string(o.slow ? "unsettled: " : "") + "refused although its own sections meet and run (" +
                  o.check + ")",
              o);
      }
    }
    if (o.own && o.meets && o.runs && o.status == "invalid")
      tally("invalid by the rules although its own sections meet and run", o);
    // The figure models rounding as small errors in a linear filter: a run
    // whose noise reaches the signal's level has left that regime.
    if (o.own && !o.slow && o.noise > 0 && o.noise < 1e-2 && o.estimate > 0 && std::isfinite(o.noise)) {
      const double error = 20 * std::log10(o.noise / o.estimate);
      noiseError.push_back(error);
      if (error > 6) tally("noise measured more than 6 dB above its figure", o);
      if (error < -6) tally("noise measured more than 6 dB below its figure", o);
    }
    if (o.own && !o.slow && o.noise > 0 && !(o.estimate > 0)) tally("noise figure is 0 for audible noise", o);
  }
  std::printf("design_sweep: %d specifications, seed %llu, 2^%d samples per run\n", count,
              static_cast<unsigned long long>(seed), log2Samples);
  for (const auto& [key, n] : counts) std::printf("  %-70s %6d\n", key.c_str(), n);
  std::printf(
      "  specifications whose own sections meet and run (settled runs): %d, refused of them: %d (%.2f %%)\n",
      good, goodRefused, good ? 100.0 * goodRefused / good : 0.0);
  std::printf("  ... and whose runs had not settled by their end: %d, refused of them: %d (%.2f %%)\n",
              goodSlow, goodSlowRefused, goodSlow ? 100.0 * goodSlowRefused / goodSlow : 0.0);
  std::printf("  measured minus estimated noise (dB), %zu designs with settled runs:\n", noiseError.size());
  for (const double p : {0.0, 0.01, 0.05, 0.5, 0.95, 0.99, 1.0})
    std::printf("    p%-5g %8.2f\n", p * 100, Percentile(noiseError, p));
  for (const auto& [key, list] : samples) {
    if (key.rfind("status", 0) == 0) continue;
    std::printf("\n%s:\n", key.c_str());
    for (const Outcome* o : list)
      std::printf(
          "  [%d] %s\n    order %d, worst %.4g dB at %.9g Hz, noise %.3g (figure %.3g), radius 1-%.3g%s%s\n",
          o->index, CommandLine(o->spec).c_str(), o->order, o->worstDb, o->atHz, o->noise, o->estimate,
          1 - o->radius, o->reason.empty() ? "" : "\n    reason: ", o->reason.c_str());
  }
  if (!csv.empty()) {
    FILE* out = std::fopen(csv.c_str(), "w");
    if (out == nullptr) {
      std::fprintf(stderr, "design_sweep: cannot write %s\n", csv.c_str());
      return 1;
    }
    std::fprintf(out,
                 "status,check,order,own,meets,runs,slow,worst_db,at_hz,noise,estimate,radius,spec,reason\n");
    for (const Outcome& o : outcomes)
      std::fprintf(out, "%s,%s,%d,%d,%d,%d,%d,%.6g,%.12g,%.6g,%.6g,%.17g,\"%s\",\"%s\"\n", o.status.c_str(),
                   o.check.c_str(), o.order, o.own, o.meets, o.runs, o.slow, o.worstDb, o.atHz, o.noise,
                   o.estimate, o.radius, CommandLine(o.spec).c_str(), o.reason.c_str());
    std::fclose(out);
  }
  return 0;
}
