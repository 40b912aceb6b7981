#include "dsp/VectorSupport.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
// The compiler's own detector is the reference: each answer agrees with it
// on whatever processor the test runs on.
TEST(VectorSupport, AgreesWithTheCompilersDetector) {
  const VectorSupport& support = UsableVectorSupport();
  EXPECT_EQ(support.avx, __builtin_cpu_supports("avx") != 0);
  EXPECT_EQ(support.avx2, __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(support.avx512f, __builtin_cpu_supports("avx512f") != 0);
}
#endif

TEST(VectorSupport, WiderSetsNeedTheNarrowerState) {
  const VectorSupport& support = UsableVectorSupport();
  EXPECT_TRUE(support.avx || !(support.avx2 || support.avx512f));
}
