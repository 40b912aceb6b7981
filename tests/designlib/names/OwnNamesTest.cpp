// A program of its own that happens to use the design engine's internal
// names: its own Cascade, FilterSpec and the functions over them, exported
// from the program (it is linked with -rdynamic). The design library binds
// its calls inside itself, so Design() never reaches these.
#include <gtest/gtest.h>
#include <virelance/Design.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

struct Cascade {
  std::vector<int> mine;
};
struct FilterSpec {
  int mine = 0;
};

[[noreturn]] static void Reached() {
  std::fprintf(stderr, "the design library called the program's own function\n");
  std::abort();
}

void ReleaseCascade(Cascade&) { Reached(); }
void AllocateCascade(Cascade&) { Reached(); }
void StoreDesignedOrder(Cascade&, int&, int) { Reached(); }
void StoreOrderAndAllocate(Cascade&, int&, int) { Reached(); }
bool ValidateSpec(const FilterSpec&, int) { Reached(); }
void RunDesignRoutine(Cascade&, FilterSpec&, int, int) { Reached(); }

namespace {

TEST(OwnNames, DoNotReplaceTheLibrarysEngine) {
  using virelance::Family;
  using virelance::ResponseType;
  struct Case {
    Family family;
    ResponseType type;
    double f1, f2, f3, f4;
    virelance::Status status;
  };
  const Case cases[] = {
      {Family::Butterworth, ResponseType::LowPass, 1000, 2000, 0, 0, virelance::Status::Ok},
      {Family::ChebyshevI, ResponseType::HighPass, 30, 15, 0, 0, virelance::Status::Ok},
      {Family::ChebyshevII, ResponseType::BandStop, 500, 1000, 2000, 4000, virelance::Status::Ok},
      {Family::Elliptic, ResponseType::BandPass, 950, 990, 1010, 1050, virelance::Status::Ok},
      {Family::Elliptic, ResponseType::LowPass, 2000, 2000, 0, 0, virelance::Status::InvalidParameters},
  };
  for (const Case& c : cases) {
    virelance::Specification spec;
    spec.family = c.family;
    spec.type = c.type;
    spec.f1 = c.f1;
    spec.f2 = c.f2;
    spec.f3 = c.f3;
    spec.f4 = c.f4;
    const virelance::Filter filter = virelance::Design(spec);
    EXPECT_EQ(filter.status, c.status) << c.f1;
    EXPECT_EQ(filter.secondOrderSections.empty(), c.status != virelance::Status::Ok);
  }
}

}  // namespace
