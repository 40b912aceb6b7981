// tarvex-host design --order N prints the design library's order-N design,
// --estimate-order the smallest order alone, and --format c records the
// specification in its comment.
#include <gtest/gtest.h>
#include <virelance/Design.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "LibrarySpec.h"

namespace {

// The rows of --sos --format csv, every number read back exactly.
std::vector<virelance::SecondOrderSection> Rows(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line;
  // The first line holds the column titles and is dropped.
  std::getline(lines, line);
  std::vector<virelance::SecondOrderSection> rows;
  while (std::getline(lines, line)) {
    virelance::SecondOrderSection row{};
    std::istringstream fields(line);
    std::string field;
    // The row's length sets how many fields are taken from a line, in the order the section stores
    // its numbers.
    for (double& v : row) {
      std::getline(fields, field, ',');
      v = std::strtod(field.c_str(), nullptr);
    }
    rows.push_back(row);
  }
  return rows;
}

// The same design twice, as command-line options and as the library's specification. Neither is
// derived from the other, so a change to one needs the same change in the other.
struct OrderCase {
  const char* options;
  virelance::Specification spec;
};

TEST(DesignByOrder, PrintsTheLibrarysDesignOfThatOrder) {
  using F = virelance::Family;
  using T = virelance::ResponseType;
  // One case for each of three families and three response types; the types with a single
  // transition band leave the third and fourth frequencies 0.
  const OrderCase cases[] = {
      {"--family butterworth --type lowpass --f1 1000 --f2 2000 --astop 60 --order 3",
       LibrarySpec(F::Butterworth, T::LowPass, 1000, 2000, 0, 0, 3)},
      {"--family cheby2 --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 4000 --astop 60 --order 4",
       LibrarySpec(F::ChebyshevII, T::BandPass, 500, 1000, 2000, 4000, 4)},
      {"--family elliptic --type highpass --f1 200 --f2 300 --astop 60 --order 5",
       LibrarySpec(F::Elliptic, T::HighPass, 200, 300, 0, 0, 5)},
  };
  for (const OrderCase& c : cases) {
    const auto printed = RunHost(std::string("design --sos --format csv ") + c.options);
    ASSERT_EQ(printed.status, 0) << printed.output;
    const virelance::Filter filter = virelance::Design(c.spec);
    // Checked first, so that the comparison below is known to be about a design of the order asked
    // for.
    ASSERT_EQ(filter.order, c.spec.order);
    // An exact comparison of doubles, with no tolerance: it holds only while the CSV prints enough
    // digits to read each number back unchanged.
    EXPECT_EQ(Rows(printed.output), filter.secondOrderSections) << c.options;
    const auto text = RunHost(std::string("design ") + c.options);
    EXPECT_EQ(text.status, 0);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with these lines. For the first case they are "status   ok", "order    3" and
    // the opening of the stop band line.
    EXPECT_EQ(text.output.rfind(
                  "status   ok\norder    " + std::to_string(c.spec.order) + "\nstop band reaches ", 0),
              0u)
        << text.output;
  }
}

TEST(DesignByOrder, EstimateAloneAndRefusals) {
  struct Case {
    const char* options;
    int status;
    const char* output;
  };
  // Whole outputs are compared, so spacing and line ends count. Equal f1 and f2 end with status 4
  // in every form, but the reason line is expected only with --order; the JSON estimate gives a
  // null order instead.
  const Case cases[] = {
      {"--estimate-order --family elliptic --f1 1000 --f2 1200 --astop 60", 0, "order    7\n"},
      {"--estimate-order --json --family elliptic --f1 1000 --f2 1200 --astop 60", 0,
       "{\"status\": \"ok\", \"order\": 7}\n"},
      // Too high an order to design, but the estimate stands.
      {"--estimate-order --f1 1000 --f2 1001 --astop 120", 0, "order    14457\n"},
      {"--estimate-order --f1 1000 --f2 1000", 4, "status   Invalid Parameters !!\n"},
      {"--estimate-order --json --f1 1000 --f2 1000", 4,
       "{\"status\": \"Invalid Parameters !!\", \"order\": null}\n"},
      {"--order 2 --f1 1000 --f2 1000", 4,
       "status   Invalid Parameters !!\nreason   f1 and f2 must differ (both 1000 Hz)\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunHost(std::string("design ") + c.options);
    EXPECT_EQ(run.status, c.status) << c.options;
    EXPECT_EQ(run.output, c.output) << c.options;
  }
  // Contradictory or out-of-range options end with status 2, apart from the 4 of a well-formed
  // specification that cannot be designed.
  for (const char* wrong : {"--order 0", "--order 2 --estimate-order", "--estimate-order --sos"})
    EXPECT_EQ(RunHost(std::string("design ") + wrong).status, 2) << wrong;
}

TEST(DesignByOrder, CArrayCommentRecordsTheSpecification) {
  // Astop is not given here, yet the comment must name it: the values in force are recorded,
  // defaults included. Without --order it says "smallest order".
  const auto smallest = RunHost("design --sos --format c --family cheby1 --f1 1000 --f2 1500 --apass 0.5");
  ASSERT_EQ(smallest.status, 0);
  EXPECT_NE(
      smallest.output.find("   Specification: f1 1000 Hz, f2 1500 Hz, Apass 0.5 dB, Astop 80 dB, smallest "
                           "order. */\n"),
      std::string::npos)
      << smallest.output;
  // Four frequencies are listed for a band stop design, and the order is marked as asked for.
  const auto ordered = RunHost(
      "design --sos --format c --family elliptic --type bandstop --f1 100 --f2 200 --f3 400 --f4 800 --order "
      "4");
  ASSERT_EQ(ordered.status, 0);
  EXPECT_NE(
      ordered.output.find("Specification: f1 100 Hz, f2 200 Hz, f3 400 Hz, f4 800 Hz, Apass 1 dB, Astop "
                          "80 dB, order 4 asked for. */\n"),
      std::string::npos)
      << ordered.output;
}

}  // namespace
