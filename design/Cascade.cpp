#include "design/Cascade.h"

#include <cstddef>
#include <utility>

#include "design/DesignLimits.h"

namespace {

constexpr size_t kCoefficientsPerSection = 5;

template <typename T>
void FreeVector(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

void ReleaseCascade(Cascade& cascade) {
  if (!cascade.cascadeAllocated) return;
  FreeVector(cascade.sections.a);
  FreeVector(cascade.sections.b);
  cascade.band = BandRealisation{};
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

  // Both arrays are allocated into locals first, so an exhausted allocation
  // leaves the cascade released (cascadeAllocated clear, no arrays) rather
  // than half built.
  const size_t coefficients = static_cast<size_t>(sectionCount) * kCoefficientsPerSection;
  std::vector<double> b(coefficients, 0.0);
  std::vector<double> a(coefficients, 0.0);
  cascade.sections.b = std::move(b);
  cascade.sections.a = std::move(a);
  cascade.cascadeAllocated = true;
}
