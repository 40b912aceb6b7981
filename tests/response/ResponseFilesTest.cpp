/*
 * Pins the exact text that the response code writes to disk. The NumberFormat tests fix how single
 * numbers are printed, and the FilesTest cases then compare whole files, byte for byte, with those
 * number forms inside. WriteCoefficientFile and WriteResponseDump report failure through their
 * return value, which the tests check before reading a file back. The file tests work inside the
 * fixture's scratch folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "response/CoefficientFile.h"
#include "response/NumberFormat.h"
#include "ScratchFolder.h"
#include "response/ResponseBuffers.h"
#include "response/ResponseDump.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Binary mode keeps the line ends as they are on disk, so the comparisons really see "\r\n". A
  // file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder dir_{"vl_response"};
};

TEST(NumberFormat, PrintfFormsWithThreeDigitExponents) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double v;
    const char* g;
    const char* f;
  };
  // The g column keeps six significant digits and pads exponents to three. 9.999995e-5 rounds up
  // to 1e-4 before the form is chosen, which is why it prints as 0.0001 without an exponent.
  // Negative zero keeps its sign, also when rounding makes it, but a negative NaN loses it.
  const Case cases[] = {
      {0.0, "0", "0.000000"},
      {1.0, "1", "1.000000"},
      {0.25, "0.25", "0.250000"},
      {-1.5, "-1.5", "-1.500000"},
      {123456.0, "123456", "123456.000000"},
      {1234567.0, "1.23457e+006", "1234567.000000"},
      {1e-5, "1e-005", "0.000010"},
      {1.5e-12, "1.5e-012", "0.000000"},
      {1e100, "1e+100",
       "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985"
       "856815104.000000"},
      {9.999995e-5, "0.0001", "0.000100"},
      {-1e-300, "-1e-300", "-0.000000"},
      {inf, "inf", "inf"},
      {-inf, "-inf", "-inf"},
      {nan, "nan", "nan"},
      {-nan, "nan", "nan"},
      {-0.0, "-0", "-0.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatG(c.v), c.g) << c.g;
    EXPECT_EQ(FormatF(c.v), c.f) << c.g;
  }
}

TEST(NumberFormat, FixedDecimalsRoundAsPrintfDoes) {
  const double inf = std::numeric_limits<double>::infinity();
  // Ties are decided on the stored binary value. 0.25 and 2.5 are exact ties and go to the even
  // digit, giving 0.2 and 2, while 0.05 is stored slightly above its decimal value and goes up to
  // 0.1.
  const struct {
    double v;
    int decimals;
    const char* text;
  } cases[] = {{-54.19, 1, "-54.2"},       {0.05, 1, "0.1"},  {0.25, 1, "0.2"}, {2.5, 0, "2"},
               {1234.5678, 3, "1234.568"}, {-0.0, 1, "-0.0"}, {inf, 1, "inf"},  {-inf, 2, "-inf"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFixedDecimals(c.v, c.decimals), c.text) << c.v;
  // Guards against a fixed buffer sized for everyday values.
  EXPECT_EQ(FormatFixedDecimals(1e308, 1).size(), 311u);  // 309 digits, point, one decimal
}

TEST(NumberFormat, IgnoresTheProcessLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // The French locale is tried only if the German one is missing. A failed setlocale changes
  // nothing, so the skip has nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string g = FormatG(0.25);
  const std::string f = FormatF(-1.5);
  // Restored before the checks, so that neither their messages nor later tests run under the
  // decimal comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(g, "0.25");
  EXPECT_EQ(f, "-1.500000");
}

TEST_F(FilesTest, CoefficientFileOfThreeSections) {
  // Even designed order: section 0 is the gain section.
  SectionSet set;
  set.a = {1, 0, 0, 0, 0, 1, -1.5, 0.25, 0, 0, 2, 1234567, 1e-5, 0, 0};
  set.b = {0.00123, 0, 0, 0, 0, 1, 2, 1, 0, 0, -0.5, 1.5e-12, 123456, 0, 0};
  // The index of the last section, not a count: 2 means three sections of five values, 15 in each
  // array.
  set.lastSection = 2;
  set.designedOrder = 4;
  const std::string path = Path("IIRcoeff.txt");
  ASSERT_TRUE(WriteCoefficientFile(path, set));
  // All A sections come before the first B section, and zero coefficients are written too. Each
  // line has a space before its line end.
  const std::string expected =
      "A0 1 \r\nA0 0 \r\nA0 0 \r\nA0 0 \r\nA0 0 \r\n"
      "A1 1 \r\nA1 -1.5 \r\nA1 0.25 \r\nA1 0 \r\nA1 0 \r\n"
      "A2 2 \r\nA2 1.23457e+006 \r\nA2 1e-005 \r\nA2 0 \r\nA2 0 \r\n"
      "B0 0.00123 \r\nB0 0 \r\nB0 0 \r\nB0 0 \r\nB0 0 \r\n"
      "B1 1 \r\nB1 2 \r\nB1 1 \r\nB1 0 \r\nB1 0 \r\n"
      "B2 -0.5 \r\nB2 1.5e-012 \r\nB2 123456 \r\nB2 0 \r\nB2 0 \r\n";
  EXPECT_EQ(Read(path), expected);
}

TEST_F(FilesTest, CoefficientFileIsReplacedAndKeepsWithinTheArrays) {
  const std::string path = Path("coeffs.txt");
  SectionSet set;
  set.a = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  set.b = set.a;
  set.lastSection = 1;
  // Writes 20 lines first, so that any remainder would show up after the second, shorter write of
  // 10.
  ASSERT_TRUE(WriteCoefficientFile(path, set));
  set.a = {2, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan(""),
           0};
  set.b = {3, 0, 0, 0, 0};
  // Six sections would need 30 values per array, but only five are stored.
  set.lastSection = 5;  // more than stored: the stored section only
  ASSERT_TRUE(WriteCoefficientFile(path, set));
  EXPECT_EQ(Read(path),
            "A0 2 \r\nA0 inf \r\nA0 -inf \r\nA0 nan \r\nA0 0 \r\n"
            "B0 3 \r\nB0 0 \r\nB0 0 \r\nB0 0 \r\nB0 0 \r\n");
}

TEST_F(FilesTest, ResponseDumpWithThreeBins) {
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 3);
  buffers.complexResponse = {{1.0, 0.0}, {0.5, -0.25}, {-1e-7, 2.0}};
  // Four samples match three bins, as 2 * 3 - 2 = 4.
  const std::vector<double> ir = {0.5, -0.25, 1e-5, 0.0};
  const std::string path = Path("ir_fresp.txt");
  ASSERT_TRUE(WriteResponseDump(path, ir, buffers.complexResponse));
  // Samples use the short g form with no trailing space, the bins the six-decimal form with one.
  // The "+i" is fixed text, so a negative imaginary part follows it with its own minus sign, and
  // -1e-7 shows as -0.000000.
  EXPECT_EQ(Read(path),
            "0.5\r\n-0.25\r\n1e-005\r\n0\r\n"
            "Risposta in frequenzaHH0 1.000000 +i 0.000000 \r\n"
            "Risposta in frequenzaHH1 0.500000 +i -0.250000 \r\n"
            "Risposta in frequenzaHH2 -0.000000 +i 2.000000 \r\n");
}

TEST_F(FilesTest, UnwritablePathsGiveFalseAndWriteNothing) {
  SectionSet set;
  set.a = {1, 0, 0, 0, 0};
  set.b = set.a;
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 3);
  const std::vector<double> ir(4, 0.0);
  const std::string missing = Path("no/such/folder/file.txt");
  EXPECT_FALSE(WriteCoefficientFile(missing, set));
  EXPECT_FALSE(WriteResponseDump(missing, ir, buffers.complexResponse));
  // Missing parent folders are not created on the way.
  EXPECT_FALSE(fs::exists(dir_ / "no"));
  EXPECT_FALSE(WriteCoefficientFile(dir_.Path().string(), set));  // a directory
  EXPECT_FALSE(WriteCoefficientFile("", set));
  // Checked last, so it covers all the failed writes above.
  EXPECT_TRUE(fs::is_empty(dir_.Path()));
}

}  // namespace
