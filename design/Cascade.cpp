#include "design/Cascade.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "design/DesignLimits.h"

namespace {

constexpr size_t kTapCount = 10;
constexpr size_t kCoefficientsPerSection = 5;

template <typename T>
void FreeVector(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// A table of `count` empty state entries; an exhausted allocation leaves no
// table at all instead of a partly prepared one.
void PrepareStates(SectionStates& states, int32_t count) {
  try {
    states.Prepare(count);
  } catch (...) {
    states.Release();
    throw;
  }
}

}  // namespace

void ReleaseCascade(Cascade& cascade) {
  if (!cascade.cascadeAllocated) return;
  FreeVector(cascade.sections.a);
  FreeVector(cascade.sections.b);
  cascade.states.Release();
  FreeVector(cascade.tapBuffer);
  cascade.band = BandRealisation{};
  FreeVector(cascade.secondOrder);
  cascade.biquadStates.Release();
  cascade.cascadeAllocated = false;
}

void AllocateCascade(Cascade& cascade) {
  // Whatever happens below, the previous cascade is out of service: its
  // arrays no longer match the order just stored.
  ReleaseCascade(cascade);
  const int64_t sectionCount = static_cast<int64_t>(cascade.sections.lastSection) + 1;
  if (sectionCount <= 0 || cascade.sections.designedOrder > kMaxDesignOrder ||
      sectionCount > kMaxDesignOrder / 2 + 1)
    throw DesignFailure();

  // Everything is allocated into locals first, so an exhausted allocation
  // leaves the cascade released (cascadeAllocated clear, no arrays) rather
  // than half built.
  const size_t coefficients = static_cast<size_t>(sectionCount) * kCoefficientsPerSection;
  std::vector<double> b(coefficients, 0.0);
  std::vector<double> a(coefficients, 0.0);
  std::vector<double> taps(kTapCount, 0.0);
  PrepareStates(cascade.states, static_cast<int32_t>(sectionCount));
  cascade.sections.b = std::move(b);
  cascade.sections.a = std::move(a);
  cascade.tapBuffer = std::move(taps);
  cascade.cascadeAllocated = true;
}

void RebuildSectionStates(Cascade& cascade) {
  if (!cascade.cascadeAllocated) return;
  const int64_t wanted = static_cast<int64_t>(cascade.sections.lastSection) + 1;
  if (cascade.tapBuffer.size() != kTapCount) cascade.tapBuffer.assign(kTapCount, 0.0);
  std::fill(cascade.tapBuffer.begin(), cascade.tapBuffer.end(), 0.0);
  // Never read past the stored coefficients, whatever lastSection says.
  const int64_t stored = static_cast<int64_t>(std::min(cascade.sections.b.size(), cascade.sections.a.size()) /
                                              kCoefficientsPerSection);
  const int64_t count = std::max<int64_t>(0, std::min(wanted, stored));
  if (cascade.states.Count() != count) PrepareStates(cascade.states, static_cast<int32_t>(count));
  double* const taps = cascade.tapBuffer.data();
  for (int64_t s = 0; s < count; ++s) {
    const size_t base = static_cast<size_t>(s) * kCoefficientsPerSection;
    std::copy_n(cascade.sections.b.begin() + static_cast<std::ptrdiff_t>(base), kCoefficientsPerSection,
                taps);
    std::copy_n(cascade.sections.a.begin() + static_cast<std::ptrdiff_t>(base), kCoefficientsPerSection,
                taps + kCoefficientsPerSection);
    // Create replaces a state held in the entry and starts from a zeroed
    // delay line. It refuses a0 = 0, leaving the entry empty: the table is
    // then incomplete and the audio path runs no section.
    cascade.states.Create(static_cast<int32_t>(s), taps);
  }
  std::fill(cascade.tapBuffer.begin(), cascade.tapBuffer.end(), 0.0);
  RebuildBiquadStates(cascade);
}

void RebuildBiquadStates(Cascade& cascade) {
  cascade.secondOrder = RealiseSecondOrderSections(cascade);
  const auto count = static_cast<int32_t>(cascade.secondOrder.size());
  cascade.biquadStates.Prepare(count);
  for (int32_t s = 0; s < count; ++s) {
    const Biquad& q = cascade.secondOrder[static_cast<size_t>(s)];
    const double taps[BiquadStates::kTaps] = {q.b0, q.b1, q.b2, q.a1, q.a2};
    cascade.biquadStates.Create(s, taps);
  }
}
