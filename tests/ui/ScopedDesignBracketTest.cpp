/*
 * Checks that nested brackets each make one opening and one closing host call, innermost closed
 * first.
 */
#include "ui/ScopedDesignBracket.h"

#include <gtest/gtest.h>

#include <vector>

#include "FakeOwner.h"

namespace {

TEST(ScopedDesignBracket, ClosesOnceWhetherClosedEarlyOrByTheScope) {
  FakeOwner owner;
  {
    ScopedDesignBracket bracket(owner, DesignBracket::Outer);
    EXPECT_TRUE(bracket.IsOpen());
    { const ScopedDesignBracket inner(owner, DesignBracket::Design); }
    bracket.Close();
    EXPECT_FALSE(bracket.IsOpen());
    bracket.Close();
  }
  // The repeated Close and the destructor must not add a second {132, 1}.
  const std::vector<HostCall> expected = {{131, 1}, {131, 0}, {132, 0}, {132, 1}};
  EXPECT_EQ(owner.hostCalls, expected);
}

}  // namespace
