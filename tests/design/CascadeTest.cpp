// The cascade's life cycle and the order bookkeeping every routine shares.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "design/Cascade.h"
#include "design/DesignLimits.h"
#include "design/DesignOrder.h"

namespace {

// kMin doubles as the result for a quotient that has no usable order, so the tables below use it
// both as a limit and as that marker.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(OrderFromQuotient, RoundsUpAndMapsEverythingUnrepresentableToTheMostNegativeOrder) {
  const double inf = std::numeric_limits<double>::infinity();
  // Rounding is towards positive infinity, so -1.5 gives -1. The upper edge lies between two
  // neighbours: 2147483646.5 rounds up to kMax and is kept, 2147483647.5 rounds to 2^31 and is
  // not.
  const struct {
    double quotient;
    int32_t order;
  } cases[] = {{14.02, 15},
               {15.0, 15},
               {0.0, 0},
               {-0.5, 0},
               {-1.5, -1},
               {-2.2, -2},
               {2147483646.5, kMax},
               {2147483647.5, kMin},
               {-2147483648.0, kMin},
               {-2147483648.5, kMin},
               {1e300, kMin},
               {inf, kMin},
               {-inf, kMin},
               {std::nan(""), kMin}};
  for (const auto& c : cases) EXPECT_EQ(OrderFromQuotient(c.quotient), c.order) << c.quotient;
}

// The section index is the signed order halved towards zero, so -1 gives 0 but -2 gives -1, which
// means no section. The stored order is the magnitude; kMin has no positive counterpart and
// becomes kMax.
TEST(StoreDesignedOrder, SectionsAndMagnitude) {
  const struct {
    int32_t n, lastSection, magnitude;
  } cases[] = {{15, 7, 15},
               {8, 4, 8},
               {1, 0, 1},
               {0, 0, 0},
               {-1, 0, 1},
               {-2, -1, 2},
               {-3, -1, 3},
               {kMax, kMax / 2, kMax},
               {kMin, kMin / 2, kMax}};
  for (const auto& c : cases) {
    Cascade cascade;
    // No case yields 99, so a routine that failed to write the order back would be noticed.
    int32_t order = 99;
    StoreDesignedOrder(cascade, order, c.n);
    EXPECT_EQ(cascade.sections.lastSection, c.lastSection) << c.n;
    EXPECT_EQ(cascade.sections.designedOrder, c.magnitude) << c.n;
    EXPECT_EQ(order, c.magnitude) << c.n;
  }
}

TEST(Cascade, AllocateMakesZeroedArraysAndNoBandRecord) {
  Cascade cascade;
  cascade.sections.lastSection = 3;
  cascade.sections.designedOrder = 7;
  AllocateCascade(cascade);
  EXPECT_TRUE(cascade.cascadeAllocated);
  // lastSection 3 means four sections of five coefficients each, hence 20 values in both arrays.
  EXPECT_EQ(cascade.sections.b, std::vector<double>(20, 0.0));
  EXPECT_EQ(cascade.sections.a, std::vector<double>(20, 0.0));
  EXPECT_TRUE(cascade.band.factors.empty());
}

TEST(Cascade, ReleaseFreesEverythingAndIsHarmlessTwice) {
  Cascade cascade;
  cascade.sections.lastSection = 1;
  AllocateCascade(cascade);
  BeginBandRealisation(cascade, false, 48000, 1000, 2000);
  // Two sections need two factors. Asserting this first proves that the release below has a band
  // record to clear.
  ASSERT_EQ(cascade.band.factors.size(), 2u);
  ReleaseCascade(cascade);
  EXPECT_FALSE(cascade.cascadeAllocated);
  EXPECT_TRUE(cascade.sections.a.empty());
  EXPECT_TRUE(cascade.sections.b.empty());
  EXPECT_TRUE(cascade.band.factors.empty());
  ReleaseCascade(cascade);
  EXPECT_FALSE(cascade.cascadeAllocated);
}

// No section (lastSection + 1 <= 0) or an order above the cap is a failed
// design; the cascade is left released either way.
TEST(Cascade, AllocateRefusesNoSectionAndOrdersAboveTheCap) {
  // The third and fourth rows share a section count and differ only in the order, so the refusal
  // just above the cap must come from designedOrder.
  const struct {
    int32_t lastSection, designedOrder;
    bool fails;
  } cases[] = {{-1, 2, true},
               {kMin / 2, kMax, true},
               {kMaxDesignOrder / 2, kMaxDesignOrder, false},
               {kMaxDesignOrder / 2, kMaxDesignOrder + 1, true},
               {kMaxDesignOrder, 2 * kMaxDesignOrder, true}};
  for (const auto& c : cases) {
    Cascade cascade;
    cascade.sections.lastSection = 0;
    // A successful allocation of one section comes first, so the empty arrays after a refusal show
    // that the old cascade was released and not merely never filled.
    AllocateCascade(cascade);
    cascade.sections.lastSection = c.lastSection;
    cascade.sections.designedOrder = c.designedOrder;
    if (c.fails) {
      EXPECT_THROW(AllocateCascade(cascade), DesignFailure) << c.designedOrder;
      EXPECT_FALSE(cascade.cascadeAllocated);
      EXPECT_TRUE(cascade.sections.b.empty());
      EXPECT_TRUE(cascade.sections.a.empty());
    } else {
      AllocateCascade(cascade);
      EXPECT_EQ(cascade.sections.b.size(), static_cast<size_t>(c.lastSection + 1) * 5);
    }
  }
  EXPECT_STREQ(DesignFailure().what(), "Error!!");
}

}  // namespace
