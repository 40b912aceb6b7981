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

// A bound on the cascade's level over the whole of [a, b] (radians per
// sample, 0 <= a <= b <= a + pi), and a little beyond either end: at or above
// every level it takes there (and every extended-precision evaluation of
// it) when `highest`, else at or below; not sure when none can be given.
// Each root's gain gap^2 + 4 r sin^2((w - theta) / 2) is monotone between
// its root (theta, where it is least, gap^2) and the point opposite (theta +
// pi, where it is largest, (1 + r)^2): over an interval that holds neither,
// its extremes are at the ends. The bound takes each root's worst case
// apart, with the error bounds of the double-precision gains.
struct LevelBound {
  double levelDb = 0;
  bool sure = false;
};
LevelBound QuickLevelBound(const QuickCascade& cascade, long double a, long double b, bool highest);

// A bound on |d^2 level / dw^2| (dB per radian squared) over [a, b]
// (radians per sample, 0 <= a <= b <= a + pi), and a little beyond either end;
// infinity when none can be given. Each root adds to the level
// (10 / ln 10) ln P with P = gap^2 + 4 r sin^2((w - theta) / 2), and
// |(ln P)''| = |P''/P - (P'/P)^2| <= 2r/P + 4r/P, since P' = 2r sin(w - theta),
// P'' = 2r cos(w - theta) and P'^2 <= 4r (P - gap^2); so a lower bound of
// each root's P over the interval bounds the whole. P is monotone between
// its root (where it is least, gap^2) and the point opposite, so over an
// interval that does not hold the root it is least at an end.
double QuickCurvatureBound(const QuickCascade& cascade, long double a, long double b);
