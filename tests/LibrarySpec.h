#pragma once
// A design library specification in one expression, for the tests of the
// library and of the programs over it: Astop 60 dB unless given, the
// smallest order unless one is asked for.
#include <virelance/Design.h>

inline virelance::Specification LibrarySpec(virelance::Family family, virelance::ResponseType type, double f1,
                                            double f2, double f3 = 0, double f4 = 0, int order = 0) {
  virelance::Specification s;
  s.family = family;
  s.type = type;
  s.f1 = f1;
  s.f2 = f2;
  s.f3 = f3;
  s.f4 = f4;
  s.astop = 60;
  s.order = order;
  return s;
}
