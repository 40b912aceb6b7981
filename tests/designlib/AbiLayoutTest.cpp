// The public types' layout is part of the library's ABI: a program built
// against one layout must never run against another under the same SONAME.
// designlib/abi-layout.txt records the layout under each ABI version; the
// newest entry must be the layout compiled now, and its number the one in
// the header, the library and its SONAME.
#include <gtest/gtest.h>
#include <virelance/Design.h>
#include <virelance/Processor.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Measures the byte distance from the start of a real object to the member. Unlike offsetof, which
// is only conditionally supported for types that are not standard-layout, this takes any
// accessible data member. T must be constructible from empty braces.
template <typename T, typename M>
size_t OffsetOf(M T::*member) {
  static const T object{};
  return static_cast<size_t>(reinterpret_cast<const char*>(&(object.*member)) -
                             reinterpret_cast<const char*>(&object));
}

template <typename T>
std::string Head(const char* name) {
  std::ostringstream out;
  out << name << " size=" << sizeof(T) << " align=" << alignof(T);
  return out.str();
}

// The macro begins with << so that it can follow a stream expression with nothing between:
// VL_FIELD(Version, major) adds " major@" and the offset. The printed name is the member's own
// spelling, so renaming a member changes the text as well.
#define VL_FIELD(T, m) << " " #m "@" << OffsetOf(&T::m)

// The result is compared with the file as one string, so the order of types and fields, the spaces
// and the line ends all count.
std::string CompiledLayout() {
  using namespace virelance;
  std::ostringstream out;
  out << Head<Family>("Family") << "\n"
      << Head<ResponseType>("ResponseType") << "\n"
      << Head<Status>("Status") << "\n"
      << Head<Layout>("Layout") << "\n"
      << Head<ToleranceBand::Kind>("ToleranceBand::Kind") << "\n"
      << Head<SecondOrderSection>("SecondOrderSection") << "\n"
      << Head<Processor>("Processor") << "\n";
  // Offsets catch what size and alignment miss: swapping two fields of the same type leaves both
  // unchanged but moves the fields.
  out << Head<Version>("Version") VL_FIELD(Version, major) VL_FIELD(Version, minor) VL_FIELD(Version, patch)
             VL_FIELD(Version, abi)
      << "\n";
  out << Head<Specification>("Specification") VL_FIELD(Specification, family) VL_FIELD(Specification, type)
             VL_FIELD(Specification, f1) VL_FIELD(Specification, f2) VL_FIELD(Specification, f3)
                 VL_FIELD(Specification, f4) VL_FIELD(Specification, apass) VL_FIELD(Specification, astop)
                     VL_FIELD(Specification, sampleRate) VL_FIELD(Specification, order)
      << "\n";
  out << Head<FourthOrderSection>("FourthOrderSection") VL_FIELD(FourthOrderSection, b)
             VL_FIELD(FourthOrderSection, a)
      << "\n";
  out << Head<Filter>("Filter") VL_FIELD(Filter, status) VL_FIELD(Filter, order) VL_FIELD(Filter, sampleRate)
             VL_FIELD(Filter, sections) VL_FIELD(Filter, secondOrderSections)
                 VL_FIELD(Filter, stopBandAttenuation) VL_FIELD(Filter, reason)
      << "\n";
  out << Head<PoleZeroSet>("PoleZeroSet") VL_FIELD(PoleZeroSet, poles) VL_FIELD(PoleZeroSet, zeros)
             VL_FIELD(PoleZeroSet, gain)
      << "\n";
  out << Head<ToleranceBand>("ToleranceBand") VL_FIELD(ToleranceBand, kind) VL_FIELD(ToleranceBand, low)
             VL_FIELD(ToleranceBand, high) VL_FIELD(ToleranceBand, limitDb)
      << "\n";
  return out.str();
}

struct Recorded {
  // Stays -1 when the file cannot be opened or holds no "abi " line, which the test checks before
  // it compares anything.
  int abi = -1;
  std::string layout;  // the newest entry's lines
};

Recorded NewestEntry() {
  std::ifstream file(VIRELANCE_SOURCE_DIR "/designlib/abi-layout.txt");
  Recorded newest;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    // rfind from position 0 matches only at the start of the line. "abi 3" leaves "3" for stoi,
    // which throws if no number follows.
    if (line.rfind("abi ", 0) == 0) {
      newest.abi = std::stoi(line.substr(4));
      // Each new heading drops the lines gathered so far, so the newest entry is the last in the
      // file, not the one with the highest number.
      newest.layout.clear();
    } else {
      // getline strips the line end; it is put back to match CompiledLayout.
      newest.layout += line + "\n";
    }
  }
  return newest;
}

TEST(AbiLayout, IsTheNewestRecordedUnderItsNumber) {
  const Recorded recorded = NewestEntry();
  ASSERT_GE(recorded.abi, 0) << "designlib/abi-layout.txt has no entry";
  EXPECT_EQ(recorded.layout, CompiledLayout())
      << "The public types' layout changed. Add an entry \"abi " << recorded.abi + 1
      << "\" with this layout to designlib/abi-layout.txt (the SONAME follows it):\n"
      << CompiledLayout();
  // The macro gives the number this test was compiled with, the call below the number the library
  // itself reports.
  EXPECT_EQ(VIRELANCE_DESIGN_ABI_VERSION, recorded.abi);
  EXPECT_EQ(virelance::LibraryVersion().abi, recorded.abi);
}

TEST(AbiLayout, LibraryReportsTheHeadersVersion) {
  const virelance::Version v = virelance::LibraryVersion();
  EXPECT_EQ(v.major, VIRELANCE_DESIGN_VERSION_MAJOR);
  EXPECT_EQ(v.minor, VIRELANCE_DESIGN_VERSION_MINOR);
  EXPECT_EQ(v.patch, VIRELANCE_DESIGN_VERSION_PATCH);
  EXPECT_STREQ(virelance::LibraryVersionText(), VIRELANCE_DESIGN_VERSION_STRING);
  // Two decimal digits each for minor and patch: 1.2.3 becomes 10203.
  EXPECT_EQ(VIRELANCE_DESIGN_VERSION, v.major * 10000 + v.minor * 100 + v.patch);
}

}  // namespace
