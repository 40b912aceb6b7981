// Every bit the design engine writes, over a fixed grid of specifications:
// each family and response type, asked orders and the estimate, rates, band
// positions, transition widths and both levels, refused designs included.
// One 64-bit hash covers the routine's own output (coefficient bit
// patterns, section count, order, band record), the checked design's
// outcome (the cascade, or the refusal's check, text and figures, for a
// fixed share of the grid), the second-order sections that run and the
// verdict of the parameter rules.
// A change that moves a single bit of any of them changes the hash; a
// restructuring of the routines must leave it as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "DesignFixture.h"
#include "design/Cascade.h"
#include "design/FilterSpec.h"
#include "design/Routing.h"
#include "design/SecondOrderSections.h"
#include "design/Validation.h"

namespace {

// FNV-1a over the bytes given.
class BitHash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Double(double v) { Bytes(&v, sizeof v); }
  // The significant bytes only: the padding of an x87 long double is not
  // part of its value.
  void Wide(long double v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    Bytes(bytes, sizeof v < 10 ? sizeof v : 10);
  }
  void Text(const std::string& text) {
    Int(static_cast<int64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  void Doubles(const std::vector<double>& values) {
    Int(static_cast<int64_t>(values.size()));
    for (const double v : values) Double(v);
  }
  void Refused(const Refusal& r) {
    Int(static_cast<int32_t>(r.check));
    Text(r.text);
    Text(r.parameter);
    Int(static_cast<int64_t>(r.figures.size()));
    for (const RefusalFigure& f : r.figures) {
      Text(f.name);
      Double(f.value);
    }
  }
  void Designed(const Cascade& c, int32_t order) {
    Int(order);
    Int(c.cascadeAllocated ? 1 : 0);
    Int(c.sections.lastSection);
    Int(c.sections.designedOrder);
    Doubles(c.sections.b);
    Doubles(c.sections.a);
    Int(c.band.bandStop ? 1 : 0);
    Wide(c.band.alpha);
    Int(static_cast<int64_t>(c.band.factors.size()));
    for (const AnalogQuadratic& f : c.band.factors)
      for (const double v : {f.n2, f.n0, f.d2, f.d1, f.d0}) Double(v);
  }
  // The second-order sections the audio path would run.
  void Running(const Cascade& c) {
    for (const Biquad& q : RealiseSecondOrderSections(c))
      for (const double v : {q.b0, q.b1, q.b2, q.a1, q.a2}) Double(v);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ULL;
};

constexpr int kCheckedStride = 23;

struct Grid {
  uint64_t hash = 0;
  int designs = 0, designed = 0, refused = 0, invalid = 0;
};

FilterSpec GridSpec(int32_t family, int32_t type, double fs, double position, double width, double apass,
                    double astop) {
  const double low = position * fs;
  // Band types: the inner pair low..2 low, the outer pair a transition
  // width beyond (the pass band of a band-pass, the stop band of a
  // band-stop).
  if (UsesFourEdges(type))
    return MakeSpec(type, family, fs, low / width, low, 2 * low, 2 * low * width, apass, astop);
  return MakeSpec(type, family, fs, low, low * width, 0, 0, apass, astop);
}

void HashOne(BitHash& hash, Grid& grid, FilterSpec spec, int32_t asked) {
  ++grid.designs;
  const int32_t type = spec.responseType, family = spec.family;
  const bool valid = static_cast<bool>(ValidateSpec(spec, type));
  hash.Int(valid ? 1 : 0);
  const std::optional<Refusal> broken = FindInvalidParameter(spec, type);
  hash.Int(broken ? 1 : 0);
  if (broken) hash.Refused(*broken);

  // The routine alone, whatever the checks would say of it.
  {
    Cascade raw;
    FilterSpec s = spec;
    try {
      hash.Int(RunRoutineUnchecked(raw, s, type, family, asked) ? 1 : 0);
    } catch (const DesignFailure& failure) {
      hash.Int(2);
      hash.Refused(failure.refusal);
    }
    hash.Designed(raw, s.order);
    hash.Running(raw);
  }
  if (!valid) {
    ++grid.invalid;
    return;
  }
  // The checks cost a thousand times the routine: a fixed one in
  // kCheckedStride of the valid designs also runs them (the stride is prime
  // to every dimension of the grid, so each family, type and value of the
  // grid has its share).
  if (grid.designs % kCheckedStride != 0) return;
  // The checked design, as the module runs it.
  Cascade cascade;
  FilterSpec s = spec;
  try {
    hash.Int(RunDesignRoutine(cascade, s, type, family, asked) ? 1 : 0);
    ++grid.designed;
  } catch (const DesignFailure& failure) {
    hash.Int(2);
    hash.Refused(failure.refusal);
    ++grid.refused;
  } catch (const InvalidSpecification& failure) {
    hash.Int(3);
    hash.Refused(failure.refusal);
    ++grid.refused;
  }
  hash.Designed(cascade, s.order);
  hash.Running(cascade);
}

Grid HashGrid() {
  BitHash hash;
  Grid grid;
  for (int32_t family = FamilyCode::First; family < FamilyCode::First + FamilyCode::Count; ++family)
    for (int32_t type = ResponseCode::First; type < ResponseCode::First + ResponseCode::Count; ++type)
      for (const int32_t asked : {0, 1, 2, 5})
        for (const double fs : {8000.0, 44100.0, 192000.0})
          for (const double position : {0.0007, 0.03, 0.11})
            for (const double width : {1.04, 1.6, 3.0})
              for (const double apass : {0.05, 1.0, 3.0})
                for (const double astop : {25.0, 60.0, 110.0})
                  HashOne(hash, grid, GridSpec(family, type, fs, position, width, apass, astop), asked);
  grid.hash = hash.value();
  return grid;
}

TEST(DesignBits, GridOfDesignsKeepsEveryBit) {
  const Grid grid = HashGrid();
  EXPECT_EQ(grid.designs, 15552);
  // The grid reaches designs, refusals and broken rules alike.
  EXPECT_GT(grid.designed, 500);
  EXPECT_GT(grid.refused, 5);
  EXPECT_GT(grid.invalid, 100);
  EXPECT_EQ(grid.hash, 0x1ee7e364c7003781ULL)
      << std::hex << "hash 0x" << grid.hash << std::dec << " designed " << grid.designed << " refused "
      << grid.refused << " invalid " << grid.invalid;
}

}  // namespace
