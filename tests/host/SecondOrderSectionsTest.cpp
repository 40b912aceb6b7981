// design --sos against process: the printed sections, run through a plain
// direct-form recursion of this test's own, give what the module's audio
// path gives on noise.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Row = std::array<double, 6>;

// The header, then rows of six numbers up to the first line that is not
// one (a sanitizer build may add its report on stderr after them).
std::vector<Row> ParseSosCsv(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  // EXPECT, because the ASSERT macros can't be used in a function that returns a value.
  EXPECT_EQ(line, "b0,b1,b2,a0,a1,a2");
  std::vector<Row> rows;
  while (std::getline(lines, line)) {
    Row r{};
    const char* at = line.c_str();
    size_t read = 0;
    // Each number must end at a comma or at the end of the line. For "1,2,3" the pointer then
    // rests on the end, the fourth strtod reads nothing, `read` stays 3 and the row is taken as
    // the end of the table.
    for (double& v : r) {
      char* end = nullptr;
      v = std::strtod(at, &end);
      if (end == at || (*end != ',' && *end != '\0')) break;
      ++read;
      at = *end == ',' ? end + 1 : end;
    }
    if (read < r.size()) break;
    // RunSections never divides by a0, so it holds only for sections scaled to a0 = 1.
    EXPECT_EQ(r[3], 1.0);
    rows.push_back(r);
  }
  EXPECT_FALSE(rows.empty()) << text;
  return rows;
}

// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2], section by
// section: direct form I, a different arrangement from the module's kernel.
std::vector<double> RunSections(const std::vector<Row>& rows, std::vector<double> x) {
  // Each section filters the whole signal in place from zero state, and its output is the next
  // one's input. `x` is a copy, so the caller's noise stays as it was.
  for (const Row& s : rows) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
      const double y = s[0] * v + s[1] * x1 + s[2] * x2 - s[4] * y1 - s[5] * y2;
      // The order matters: x2 takes the old x1 before that is replaced, and x1 takes the input
      // before `v` becomes the output. With b0 = 1, a1 = -0.5 and the rest zero, 1, 0, 0 gives 1,
      // 0.5, 0.25.
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = y;
    }
  }
  return x;
}

void WriteDoubles(const fs::path& path, const std::vector<double>& samples) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  // Stored as doubles, so the host reads exactly the noise that RunSections gets.
  info.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  sf_write_double(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

std::vector<double> ReadDoubles(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // An empty result fails the size check in the test.
  if (file == nullptr) return {};
  std::vector<double> samples(static_cast<size_t>(info.frames * info.channels));
  sf_read_double(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return samples;
}

class SecondOrderSections : public ::testing::TestWithParam<const char*> {};

TEST_P(SecondOrderSections, ReproduceTheRunningFilterOnNoise) {
  const ScratchFolder dir("tarvex-sos-test");
  std::mt19937 random(7);
  std::uniform_real_distribution<double> uniform(-0.5, 0.5);
  std::vector<double> noise(24000);
  for (double& v : noise) v = uniform(random);
  WriteDoubles(dir / "noise.wav", noise);

  const auto sos = RunHost(std::string("design --sos --format csv ") + GetParam());
  ASSERT_EQ(sos.status, 0) << sos.output;
  const auto rows = ParseSosCsv(sos.output);
  // The output is kept in double as well; rounding to a shorter format would be far larger than
  // the limit below.
  const auto run = RunHost("process", dir / "noise.wav", dir / "out.wav", "--format double", GetParam());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto processed = ReadDoubles(dir / "out.wav");
  // Equal lengths are needed before the loop indexes both signals, and they also show that the run
  // adds or drops no samples.
  ASSERT_EQ(processed.size(), noise.size());

  const auto mine = RunSections(rows, noise);
  double error = 0, energy = 0;
  for (size_t n = 0; n < mine.size(); ++n) {
    error += (mine[n] - processed[n]) * (mine[n] - processed[n]);
    energy += processed[n] * processed[n];
  }
  // A silent output would leave nothing to divide by.
  ASSERT_GT(energy, 0.0);
  // The error is relative to the energy of the output; 1e-9 is 180 dB below it.
  EXPECT_LT(std::sqrt(error / energy), 1e-9);
}

// Very low or narrow bands put poles close to the unit circle, where small errors in the
// coefficients show most.
INSTANTIATE_TEST_SUITE_P(
    Designs, SecondOrderSections,
    ::testing::Values("", "--family cheby1 --type highpass --f1 15 --f2 30 --astop 60",
                      "--family butterworth --type bandpass --f1 10 --f2 20 --f3 40 --f4 80",
                      "--family elliptic --type bandpass --f1 950 --f2 990 --f3 1010 --f4 1050 --astop 70",
                      "--family cheby2 --type bandstop --f1 500 --f2 1000 --f3 2000 --f4 4000",
                      "--family elliptic --type lowpass --f1 1000 --f2 1100 --apass 0.1 --astop 100"));

// The numbers of `text` from `from` on, in order, as strtod reads them.
std::vector<double> NumbersAfter(const std::string& text, const std::string& from) {
  std::vector<double> out;
  const auto start = text.find(from);
  if (start == std::string::npos) return out;
  // Reading starts behind `from`, so digits inside it, such as the 6 of "[6]", are not taken as
  // data.
  for (const char* at = text.c_str() + start + from.size(); *at;) {
    char* end = nullptr;
    const double v = std::strtod(at, &end);
    // strtod also skips blanks and accepts words such as "inf" and "nan", so a number must begin
    // with a digit or a minus here. After a match the scan jumps to its end, or 12 would be read
    // again as 2.
    if (end != at && (std::isdigit(static_cast<unsigned char>(*at)) || *at == '-')) {
      out.push_back(v);
      at = end;
    } else {
      ++at;
    }
  }
  return out;
}

TEST(SecondOrderSectionsFormats, JsonAndCArrayCarryTheCsvRows) {
  const std::string spec =
      " --family elliptic --type bandpass --f1 950 --f2 990 --f3 1010 --f4 1050 --astop 70";
  const auto rows = ParseSosCsv(RunHost("design --sos --format csv" + spec).output);
  std::vector<double> csv;
  for (const Row& r : rows) csv.insert(csv.end(), r.begin(), r.end());

  const auto json = RunHost("design --sos" + spec);
  ASSERT_EQ(json.status, 0) << json.output;
  EXPECT_NE(json.output.find("\"status\": \"ok\""), std::string::npos) << json.output;
  // The text is cut at the first "]]", which closes the rows, so later numbers stay out. If it
  // isn't there, npos + 2 wraps to 1 and the list comes out empty, which fails.
  auto fromJson = NumbersAfter(json.output.substr(0, json.output.find("]]") + 2), "\"sos\": ");
  // Exact equality, so each format must print enough digits to read back as the same double.
  EXPECT_EQ(fromJson, csv);

  const auto c = RunHost("design --sos --format c" + spec);
  ASSERT_EQ(c.status, 0) << c.output;
  const std::string& text = c.output;
  // The declared size must match the rows: four sections would need "virelance_sos[4][6] = {".
  const std::string head = "virelance_sos[" + std::to_string(rows.size()) + "][6] = {";
  EXPECT_NE(text.find(head), std::string::npos) << text;
  EXPECT_EQ(NumbersAfter(text, head), csv) << text;
  // Ready to paste: a C compiler takes it as it is.
  const ScratchFolder dir("tarvex-sos");
  const fs::path source = dir / "sos.c";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // compiler opens it.
  std::ofstream(source) << text;
  const auto compiled = RunProgram(Argv("cc -fsyntax-only -Wall -Werror -x c", source));
  EXPECT_EQ(compiled.status, 0) << compiled.output << text;
}

}  // namespace
