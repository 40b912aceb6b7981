// The public design library as a user's program sees it: only its header.
#include <gtest/gtest.h>
#include <virelance/Design.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>
#include <numbers>

#include "LibrarySpec.h"

namespace {

using virelance::Family;
using virelance::ResponseType;
using Kind = virelance::ToleranceBand::Kind;

// Between them the four designs cover each family and each response type once. The elliptic
// band-pass is the narrow one, with only 20 Hz between its inner edges.
const virelance::Specification kDesigns[] = {
    LibrarySpec(Family::Butterworth, ResponseType::LowPass, 1000, 2000),
    LibrarySpec(Family::ChebyshevI, ResponseType::HighPass, 30, 15),
    LibrarySpec(Family::ChebyshevII, ResponseType::BandStop, 500, 1000, 2000, 4000),
    LibrarySpec(Family::Elliptic, ResponseType::BandPass, 950, 990, 1010, 1050),
};

// The fixture holds nothing; it only carries the parameter, so each TEST_P below runs once for
// each entry of kDesigns.
class DesignLibrary : public ::testing::TestWithParam<virelance::Specification> {};

TEST_P(DesignLibrary, PolesZerosAndGainGiveTheResponse) {
  const auto filter = virelance::Design(GetParam());
  ASSERT_EQ(filter.status, virelance::Status::Ok);
  const auto roots = virelance::PolesAndZeros(filter);
  EXPECT_EQ(roots.poles.size(), roots.zeros.size());
  // 999 and 1005 Hz lie between the band-pass's inner edges, 990 and 1010; the other frequencies
  // lie well outside.
  const std::vector<double> frequencies = {123.0, 999.0, 1005.0, 3000.0, 17000.0};
  const auto h = virelance::FrequencyResponse(filter, frequencies);
  for (size_t i = 0; i < frequencies.size(); ++i) {
    // The point on the unit circle for this frequency: 0 Hz is z = 1, half the sample rate is z =
    // -1.
    const std::complex<double> z = std::polar(1.0, 2 * std::numbers::pi * frequencies[i] / filter.sampleRate);
    // Rebuilds the response as the gain times the product of (1 - q/z) over the zeros, divided by
    // the product of (1 - p/z) over the poles. A root at 0 contributes a factor of 1.
    std::complex<double> fromRoots = roots.gain;
    for (const auto& q : roots.zeros) fromRoots *= 1.0 - q / z;
    for (const auto& p : roots.poles) fromRoots /= 1.0 - p / z;
    // The relative part rules where the response is large. The 1e-12 keeps the bound above
    // rounding error where the response is almost zero, as deep in a stop band.
    EXPECT_LT(std::abs(fromRoots - h[i]), 1e-6 * std::abs(h[i]) + 1e-12) << frequencies[i];
  }
}

TEST_P(DesignLibrary, GroupDelayIsTheSlopeOfThePhase) {
  const auto filter = virelance::Design(GetParam());
  const double step = 1e-3;  // Hz
  for (double f : {200.0, 1000.0, 5000.0}) {
    const auto h = virelance::FrequencyResponse(filter, {f - step, f + step});
    // The angle of the quotient is the phase change itself, so a wrap at pi between the two points
    // does no harm, as it would if two angles were subtracted. The divisor is the distance between
    // the points, 2 * step, in radians per sample, which makes the slope a delay in samples.
    const double slope = std::arg(h[1] / h[0]) / (2 * std::numbers::pi * 2 * step / filter.sampleRate);
    const double delay = virelance::GroupDelay(filter, {f})[0];
    // The tolerance is relative for delays above one sample and a flat 1e-4 below that.
    EXPECT_NEAR(delay, -slope, 1e-4 * std::max(1.0, std::fabs(delay))) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndTypes, DesignLibrary, ::testing::ValuesIn(kDesigns));

TEST(DesignLibraryBands, FollowTheEdgesOfEachResponseType) {
  // Each pair is given with its higher edge first, yet the bands come out in rising order: the
  // outer edges 500 and 4000 bound the pass bands, the inner 1000 and 2000 the stop band.
  const auto band =
      virelance::ToleranceBands(LibrarySpec(Family::Elliptic, ResponseType::BandStop, 1000, 500, 4000, 2000));
  ASSERT_EQ(band.size(), 3u);
  EXPECT_EQ(band[0].kind, Kind::Pass);
  EXPECT_EQ(band[0].high, 500);
  EXPECT_EQ(band[1].kind, Kind::Stop);
  EXPECT_EQ(band[1].low, 1000);
  EXPECT_EQ(band[1].high, 2000);
  EXPECT_EQ(band[1].limitDb, -60);
  EXPECT_EQ(band[2].low, 4000);
  EXPECT_EQ(band[2].high, 24000);
  const auto high =
      virelance::ToleranceBands(LibrarySpec(Family::Butterworth, ResponseType::HighPass, 30, 15));
  ASSERT_EQ(high.size(), 2u);
  EXPECT_EQ(high[0].kind, Kind::Stop);
  EXPECT_EQ(high[0].high, 15);
  EXPECT_EQ(high[1].low, 30);
  // Limits are gains in dB, so both the pass band's and the stop band's are negative.
  EXPECT_EQ(high[1].limitDb, -1);
}

TEST(DesignLibraryBands, AnInvalidSpecificationDesignsNothing) {
  const auto spec = LibrarySpec(Family::Butterworth, ResponseType::LowPass, 1000, 1000);
  const auto filter = virelance::Design(spec);
  EXPECT_EQ(filter.status, virelance::Status::InvalidParameters);
  EXPECT_STREQ(virelance::StatusText(filter.status), "Invalid Parameters !!");
  EXPECT_TRUE(filter.sections.empty());
  EXPECT_TRUE(virelance::ToleranceBands(spec).empty());
  // Without sections the response is 0, not 1, although a Processor built from such a filter
  // passes its input through.
  EXPECT_EQ(virelance::FrequencyResponse(filter, {100.0})[0], std::complex<double>(0.0));
  EXPECT_STREQ(virelance::StatusText(virelance::Status::Ok), "ok");
  EXPECT_STREQ(virelance::StatusText(virelance::Status::Failed), "Error!!");
}

// The reason of an invalid specification names the rule it breaks; the
// rules themselves read as the help writes them.
TEST(DesignLibraryBands, AnInvalidSpecificationsReasonNamesTheRule) {
  const auto filter = virelance::Design(LibrarySpec(Family::Butterworth, ResponseType::LowPass, 1000, 1000));
  EXPECT_EQ(filter.reason.check, "parameter");
  EXPECT_EQ(filter.reason.parameter, "f2");
  EXPECT_EQ(filter.reason.text, "f1 and f2 must differ (both 1000 Hz)");
  EXPECT_EQ(virelance::EdgeRules(ResponseType::LowPass), "f1 > 0, f2 > 0, f1 != f2");
  EXPECT_EQ(virelance::EdgeRules(ResponseType::BandPass),
            "all four > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4");
  // A value that is no known response type gets an empty text.
  EXPECT_EQ(virelance::EdgeRules(static_cast<ResponseType>(7)), "");
  EXPECT_EQ(virelance::LevelRules(), "Apass > 0, Astop > Apass and fs > 0");
}

// Whatever a program passes in, Design answers with a status and, when it
// designed, a filter whose running sections are finite; nothing throws.
TEST(DesignLibraryBands, OddSpecificationsGetAStatusNotACrash) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  std::vector<virelance::Specification> odd;
  // Seven values in seven fields give 49 specifications. 1e308 and 1e-300 are finite and positive,
  // so a plain sign check lets them through, but arithmetic on them can overflow or underflow.
  for (double v : {nan, inf, -inf, 0.0, -1.0, 1e308, 1e-300}) {
    for (int field = 0; field < 7; ++field) {
      // Built anew each round, so that exactly one field is odd.
      auto s = LibrarySpec(Family::Elliptic, ResponseType::BandPass, 500, 1000, 2000, 4000);
      double* fields[] = {&s.f1, &s.f2, &s.f3, &s.f4, &s.apass, &s.astop, &s.sampleRate};
      *fields[field] = v;
      odd.push_back(s);
    }
  }
  auto unknown = LibrarySpec(Family::Butterworth, ResponseType::LowPass, 1000, 2000);
  unknown.family = static_cast<Family>(99);
  odd.push_back(unknown);
  unknown = LibrarySpec(Family::Butterworth, ResponseType::LowPass, 1000, 2000);
  unknown.type = static_cast<ResponseType>(0);
  odd.push_back(unknown);
  for (const auto& s : odd) {
    const auto filter = virelance::Design(s);
    if (filter.status != virelance::Status::Ok) {
      // An odd specification may still be designed; if it is not, no sections may be left behind.
      EXPECT_TRUE(filter.sections.empty());
      continue;
    }
    for (const auto& q : filter.secondOrderSections)
      for (double v : q) EXPECT_TRUE(std::isfinite(v));
    (void)virelance::PolesAndZeros(filter);
    (void)virelance::GroupDelay(filter, {0.0, s.sampleRate / 2});
  }
  // This relies on the specification with response type 0 being the last one pushed.
  EXPECT_EQ(virelance::Design(odd.back()).status, virelance::Status::InvalidParameters);
}

}  // namespace
