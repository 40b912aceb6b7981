#pragma once
// The cascade's level in double precision with a bound on its error, for
// screening many points cheaply: only the points whose exact level could
// matter are then evaluated in extended precision (CascadeLevelDb).
//
// The gain of a root, gap^2 + 4 r sin^2((w - theta) / 2), is well
// conditioned except where sin((w - theta) / 2) is small: its relative
// error is about twice the absolute error of that sine over its size. The
// bound adds these up over every root; a point whose bound is not small (a
// root next to it, a gain out of double's range) is reported as unsure.
#include <vector>

#include "design/SectionFactors.h"

struct QuickRoot {
  double halfSin, halfCos, gapSquared, fourRadius;
};

struct QuickSection {
  double gainSquared;
  std::vector<QuickRoot> zeros, poles;
};

struct QuickCascade {
  std::vector<QuickSection> sections;
  bool usable = true;  // false when a gain is out of double's range
};

QuickCascade MakeQuickCascade(const std::vector<FactoredSection>& sections);

// sin and cos of w / 2 in double.
struct QuickAngle {
  double s = 0, c = 1;
  explicit QuickAngle(long double w);
};

// |numerator|^2 and |denominator|^2 of a section at h, each with its
// relative error bound added to `error`; false when a root is too close to
// h to bound or a product leaves double's safe range.
bool QuickSectionPowers(const QuickSection& section, const QuickAngle& h, double& numerator,
                        double& denominator, double& error);

struct QuickLevel {
  double levelDb = 0;
  double boundDb = 0;  // |level - exact level| <= boundDb
  bool sure = false;   // false: evaluate the point exactly
};

QuickLevel QuickLevelDb(const QuickCascade& cascade, long double w);
