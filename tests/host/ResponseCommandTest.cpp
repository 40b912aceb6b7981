// tarvex-host response: the CSV table on its logarithmic grid and against
// the typed specification, figures that are real pictures with the curve in
// them, and the refusals.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Design {
  const char* options;
  double rate;
  std::vector<double> passEdges, stopEdges;
  double apass, astop;
};

std::ostream& operator<<(std::ostream& out, const Design& d) { return out << d.options; }

struct Row {
  double frequency, magnitudeDb, phase, delay;
};

std::vector<Row> ReadCsv(const fs::path& path, std::string& header) {
  std::ifstream file(path);
  std::getline(file, header);
  std::vector<Row> rows;
  for (std::string line; std::getline(file, line);) {
    // strtod, unlike a stream, reads the -inf of an exact zero.
    double v[4] = {};
    const char* at = line.c_str();
    for (int i = 0; i < 4; ++i) {
      char* end = nullptr;
      v[i] = std::strtod(at, &end);
      EXPECT_TRUE(end != at && (*end == (i < 3 ? ',' : '\0'))) << line;
      at = *end ? end + 1 : end;
    }
    rows.push_back({v[0], v[1], v[2], v[3]});
  }
  return rows;
}

class ResponseTable : public ::testing::TestWithParam<Design> {};

TEST_P(ResponseTable, SpansTheLogAxisAndMeetsTheSpecificationAtItsEdges) {
  const Design& d = GetParam();
  const ScratchFolder dir("tarvex-response-test");
  const fs::path out = dir / "table.csv";
  const auto run = RunHost("response --out", out, "--points 400", d.options);
  ASSERT_EQ(run.status, 0) << run.output;
  std::string header;
  const auto rows = ReadCsv(out, header);
  EXPECT_EQ(header, "frequency_hz,magnitude_db,phase_deg,group_delay_samples");
  ASSERT_GE(rows.size(), 400u);
  // From 10 Hz or half the lowest edge, whichever is lower (whatever the rate).
  double lowest = 10.0;
  for (const auto& edges : {d.passEdges, d.stopEdges})
    for (double f : edges) lowest = std::min(lowest, f / 2);
  EXPECT_DOUBLE_EQ(rows.front().frequency, lowest);
  EXPECT_DOUBLE_EQ(rows.back().frequency, d.rate / 2);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].frequency, rows[i].frequency);
  for (const auto& r : rows) {
    EXPECT_GT(r.phase, -180.0);
    EXPECT_LE(r.phase, 180.0);
  }
  // The grid holds the edges themselves; the realised filter meets the
  // specification there.
  const auto at = [&](double f) {
    for (const auto& r : rows)
      if (r.frequency == f) return r;
    ADD_FAILURE() << "no row at " << f << " Hz";
    return Row{};
  };
  for (double f : d.passEdges) {
    EXPECT_GE(at(f).magnitudeDb, -d.apass - 1e-6) << f;
    EXPECT_LE(at(f).magnitudeDb, 1e-6) << f;
  }
  for (double f : d.stopEdges) EXPECT_LE(at(f).magnitudeDb, -d.astop + 1e-6) << f;
  fs::remove_all(out.parent_path());
}

INSTANTIATE_TEST_SUITE_P(
    EveryFamilyAndType, ResponseTable,
    ::testing::Values(
        Design{"", 48000, {1000}, {2000}, 1, 80},
        Design{"--family cheby1 --type highpass --f1 15 --f2 30 --astop 60", 48000, {30}, {15}, 1, 60},
        Design{"--rate 8000", 8000, {1000}, {2000}, 1, 80},
        Design{
            "--family cheby2 --type lowpass --f1 5000 --f2 6000 --rate 44100", 44100, {5000}, {6000}, 1, 80},
        Design{"--family elliptic --type bandpass --f1 950 --f2 990 --f3 1010 --f4 1050 --astop 70",
               48000,
               {990, 1010},
               {950, 1050},
               1,
               70},
        Design{"--family butterworth --type bandstop --f1 3000 --f2 4000 --f3 6000 --f4 8000 --astop 40",
               48000,
               {3000, 8000},
               {4000, 6000},
               1,
               40},
        Design{"--family elliptic --type highpass --f1 20 --f2 30 --apass 0.5 --rate 1000",
               1000,
               {30},
               {20},
               0.5,
               80},
        Design{"--family cheby1 --type bandpass --f1 15 --f2 20 --f3 60 --f4 80 --astop 60 --rate 192000",
               192000,
               {20, 60},
               {15, 80},
               1,
               60}));

// Pixels inside the magnitude panel whose colour passes `wanted` (blue,
// green, red).
template <typename Wanted>
int PanelPixels(const fs::path& png, Wanted wanted) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  int count = 0;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 130; y < 580; ++y)
      for (int x = 95; x < 1080; ++x) {
        const unsigned char* p = data + y * stride + x * 4;  // B, G, R, X
        if (wanted(p[0], p[1], p[2])) ++count;
      }
  }
  cairo_surface_destroy(s);
  return count;
}

// Pixels of the magnitude curve's blue.
int CurvePixels(const fs::path& png) {
  return PanelPixels(png, [](int b, int g, int r) { return r < 60 && g > 50 && g < 110 && b > 130; });
}

// Pixels of the shaded forbidden regions.
int ForbiddenPixels(const fs::path& png) {
  return PanelPixels(png, [](int b, int g, int r) { return r > 235 && r - g > 8 && r - b > 8; });
}

// --span and --axis: the table runs over the span asked for, spaced as the
// axis is; a span outside 0 .. fs/2, reversed, or from 0 on a log axis is a
// usage error.
TEST(ResponseTable, FollowsTheSpanAndTheAxis) {
  struct Case {
    const char* options;
    double low, high;
    bool linear;
  };
  const Case cases[] = {
      {"--span 15000:22050 --axis linear", 15000, 22050, true},
      {"--span 100:1000", 100, 1000, false},
      {"--axis linear", 0, 24000, true},
  };
  const ScratchFolder dir("tarvex-response-test");
  for (const Case& c : cases) {
    const fs::path out = dir / "span.csv";
    const auto run = RunHost("response --out", out,
                             "--points 101 --family elliptic --f1 20000 --f2 20500 --rate 44100", c.options);
    ASSERT_EQ(run.status, 0) << run.output;
    std::string header;
    const auto rows = ReadCsv(out, header);
    ASSERT_GE(rows.size(), 101u) << c.options;
    EXPECT_DOUBLE_EQ(rows.front().frequency, c.low) << c.options;
    EXPECT_DOUBLE_EQ(rows.back().frequency, std::min(c.high, 22050.0)) << c.options;
    // Evenly spaced in frequency or in log frequency (the edges inside the
    // span are added points of their own).
    const double step =
        c.linear ? (rows[2].frequency - rows[1].frequency) : rows[2].frequency / rows[1].frequency;
    int even = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
      const double here =
          c.linear ? rows[i].frequency - rows[i - 1].frequency : rows[i].frequency / rows[i - 1].frequency;
      even += std::abs(here - step) < 1e-6 * step;
    }
    EXPECT_GE(even, 96) << c.options;
  }
  for (const char* wrong :
       {"--span 0:1000", "--span 1000:100", "--span 10:30000", "--span 10-100", "--axis sqrt"})
    EXPECT_EQ(RunHost("response --out", dir / "wrong.png", wrong).status, 2) << wrong;
}

TEST(ResponseFigure, IsAPictureOfTheReportSizeWithTheCurveDrawn) {
  const ScratchFolder dir("tarvex-response-test");
  const fs::path png = dir / "figure.png";
  const auto run = RunHost("response --out", png, "--type highpass --f1 15 --f2 30");
  ASSERT_EQ(run.status, 0) << run.output;
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 1600);
  EXPECT_EQ(cairo_image_surface_get_height(s), 1200);
  cairo_surface_destroy(s);
  EXPECT_GT(CurvePixels(png), 800);
  EXPECT_FALSE(fs::exists(png.string() + ".partial"));

  const fs::path svg = dir / "figure.svg";
  ASSERT_EQ(RunHost("response --out", svg,
                    "--family elliptic --type bandstop --f1 500 --f2 1000 --f3 2000 --f4 4000")
                .status,
            0);
  std::ifstream file(svg);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("width=\"1600\""), std::string::npos);
  // The document itself is 1600 by 1200 pixels, as the PNG.
  const std::string root =
      text.substr(text.find("<svg"), text.find('>', text.find("<svg")) - text.find("<svg"));
  EXPECT_NE(root.find(" width=\"1600\" height=\"1200\""), std::string::npos) << root;
}

// The figure is written as every output of the host is: a link named on the
// command line is written through to its target, and nothing else changes,
// not even a file planted beside the output.
TEST(ResponseFigure, WritesThroughALinkAndTouchesNoOtherFile) {
  const ScratchFolder dir("tarvex-response-test");
  const fs::path target = dir / "target.csv", link = dir / "link.csv", victim = dir / "victim";
  { std::ofstream(victim) << "keep"; }
  fs::create_symlink(victim, link.string() + ".partial");
  { std::ofstream(target) << "old"; }
  fs::create_symlink(target, link);
  const auto run = RunHost("response --out", link, "--type highpass --f1 15 --f2 30");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::is_symlink(link));
  std::ifstream table(target);
  std::string header;
  std::getline(table, header);
  EXPECT_EQ(header, "frequency_hz,magnitude_db,phase_deg,group_delay_samples");
  std::ifstream kept(victim);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "keep");
}

TEST(ResponseFigure, RefusesWhatItCannotShow) {
  const ScratchFolder dir("tarvex-response-test");
  // An invalid specification still gets its figure, which says so; a table
  // of nothing is not written.
  EXPECT_EQ(RunHost("response --out", dir / "invalid.png", "--f1 100 --f2 100").status, 4);
  EXPECT_TRUE(fs::exists(dir / "invalid.png"));
  EXPECT_EQ(CurvePixels(dir / "invalid.png"), 0);
  // It shows the scheme as typed: the forbidden regions of the pass and
  // the stop band meeting at the one edge.
  EXPECT_GT(ForbiddenPixels(dir / "invalid.png"), 100000);
  const auto csv = RunHost("response --out", dir / "invalid.csv", "--f1 100 --f2 100");
  EXPECT_EQ(csv.status, 4);
  EXPECT_NE(csv.output.find("Invalid Parameters !!"), std::string::npos) << csv.output;
  EXPECT_FALSE(fs::exists(dir / "invalid.csv"));
  const auto txt = RunHost("response --out", dir / "figure.txt");
  EXPECT_EQ(txt.status, 2);
  EXPECT_NE(txt.output.find(".png, .svg or .csv"), std::string::npos) << txt.output;
}

}  // namespace
