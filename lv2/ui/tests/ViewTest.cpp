// The response view's logic without a window: which handles there are and
// where a drag of each may go, what the view says of the design, and the
// analyser's levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "lv2/PortTable.h"
#include "lv2/ui/EdgeHandles.h"
#include "lv2/ui/ResponseView.h"
#include "lv2/ui/SpectrumAnalyser.h"

namespace {

ControlValues With(std::initializer_list<std::pair<uint32_t, float>> changes) {
  ControlValues c = DefaultControlValues();
  for (const auto& [port, value] : changes) c[ControlParameter(port)] = value;
  return c;
}

std::vector<uint32_t> PortsOf(const std::vector<EdgeHandle>& handles) {
  std::vector<uint32_t> ports;
  for (const auto& h : handles) ports.push_back(h.port);
  return ports;
}

TEST(EdgeHandles, EachUsedEdgeAndBothLevelsHaveOne) {
  const auto lowPass = EdgeHandles(DefaultControlValues(), 48000);
  EXPECT_EQ(PortsOf(lowPass), (std::vector<uint32_t>{Port::F1, Port::F2, Port::Apass, Port::Astop}));
  // The pass edge sits on the pass band's limit, the stop edge on the stop band's.
  EXPECT_EQ(lowPass[0].levelDb, -1.0);
  EXPECT_EQ(lowPass[1].levelDb, -80.0);
  EXPECT_EQ(lowPass[2].levelDb, -1.0);
  EXPECT_EQ(lowPass[3].levelDb, -80.0);
  EXPECT_EQ(PortsOf(EdgeHandles(With({{Port::ResponseType, 3}}), 48000)),
            (std::vector<uint32_t>{Port::F1, Port::F2, Port::F3, Port::F4, Port::Apass, Port::Astop}));
  // None for a specification that fails the checks or names no family.
  EXPECT_TRUE(EdgeHandles(With({{Port::F2, 1000}}), 48000).empty());
  EXPECT_TRUE(EdgeHandles(With({{Port::Family, 7}}), 48000).empty());
}

TEST(EdgeHandles, ADragStopsAtItsNeighboursItsRangeAndTheLastValidValue) {
  struct Case {
    const char* name;
    ControlValues ports;
    uint32_t port;
    double wanted;
    float low, high;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"pass edge up to the stop edge", DefaultControlValues(), Port::F1, 5000, 1997.0f, 1998.1f},
      {"pass edge down to the port's least", DefaultControlValues(), Port::F1, 0.01, 1.0f, 1.0f},
      {"stop edge up to half the rate", DefaultControlValues(), Port::F2, 1e6, 24000.0f, 24000.0f},
      {"a free move", DefaultControlValues(), Port::F2, 3000, 3000.0f, 3000.0f},
      {"ripple up to the port's most", DefaultControlValues(), Port::Apass, 50, 10.0f, 10.0f},
      {"attenuation down to the ripple", With({{Port::Apass, 10}, {Port::Astop, 80}}), Port::Astop, 1, 10.0f,
       10.001f},
      {"band-pass lower pass edge up to the upper", With({{Port::ResponseType, 2}}), Port::F2, 6000, 3995.0f,
       3996.1f},
      {"band-pass upper pass edge down to the lower", With({{Port::ResponseType, 2}}), Port::F3, 100, 2001.9f,
       2003.0f},
      {"not a number stays", DefaultControlValues(), Port::F1, kNaN, 1000.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    const float v = LimitedValue(c.ports, 48000, c.port, c.wanted);
    EXPECT_GE(v, c.low) << c.name;
    EXPECT_LE(v, c.high) << c.name;
    // What the drag gives is itself a valid specification.
    ControlValues after = c.ports;
    after[ControlParameter(c.port)] = v;
    EXPECT_FALSE(EdgeHandles(after, 48000).empty()) << c.name;
  }
  // The stop edge 1 Hz above half the rate is refused: the limit is the rate's half itself.
  EXPECT_TRUE(EdgeHandles(With({{Port::F2, 24001}}), 48000).empty());
}

TEST(ResponseView, SaysWhatIsDesignedAndWhetherItWasRefused) {
  ResponseView view;
  EXPECT_EQ(view.Title(), "Butterworth low-pass, order 15");
  EXPECT_EQ(view.StatusLine(), "ok");
  view.SetPort(Port::Family, 3);
  view.SetPort(Port::ResponseType, 2);
  EXPECT_EQ(view.Title(), "Elliptic band-pass, order 5");
  view.SetPort(Port::F2, 300);  // below its stop edge... then equal edges
  view.SetPort(Port::F1, 300);
  EXPECT_EQ(view.Title(), "Elliptic band-pass");
  EXPECT_EQ(view.StatusLine(), "Invalid Parameters !!  (the previous filter keeps running)");
  view.SetPort(Port::Family, 9);
  EXPECT_EQ(view.Title(), "No filter of these choices");
}

// The reason the view gives is the design library's own for the typed
// specification, whichever check refused it, and none once it designs.
TEST(ResponseView, GivesTheReasonATypedSpecificationWasRefused) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<uint32_t, float>> ports;
    const char* check;
  };
  const Case cases[] = {
      {"equal edges", {{Port::F2, 1000}}, "parameter"},
      {"a stop edge above half the rate", {{Port::F2, 30000}}, "parameter"},
      {"an order above the cap", {{Port::F2, 1000.01f}, {Port::Astop, 200}}, "order"},
  };
  for (const Case& c : cases) {
    ResponseView view;
    EXPECT_EQ(view.Reason(), "") << c.name;
    for (const auto& [port, value] : c.ports) view.SetPort(port, value);
    const virelance::Filter filter = virelance::Design(*DesignRequestOf(view.Ports(), view.Rate()));
    ASSERT_NE(filter.status, virelance::Status::Ok) << c.name;
    EXPECT_EQ(filter.reason.check, c.check) << c.name;
    EXPECT_FALSE(filter.reason.text.empty()) << c.name;
    EXPECT_EQ(view.Reason(), filter.reason.text) << c.name;
    EXPECT_NE(view.StatusLine().find("(the previous filter keeps running)"), std::string::npos) << c.name;
    // Back to a design: nothing to explain.
    view.SetPort(Port::F2, 2000);
    view.SetPort(Port::Astop, 80);
    EXPECT_EQ(view.StatusLine(), "ok") << c.name;
    EXPECT_EQ(view.Reason(), "") << c.name;
  }
  // No family of that code: the title says so, there is no design to explain.
  ResponseView view;
  view.SetPort(Port::Family, 9);
  EXPECT_EQ(view.Reason(), "");
}

TEST(WrapClauses, EachClauseOnItsOwnLinesBrokenBetweenWordsToTheWidth) {
  // Every character 1 wide.
  const auto chars = [](const std::string& s) { return static_cast<double>(s.size()); };
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 20, {}},
      {"short", 20, {"short"}},
      {"order 1412 needed; Astop of at most 56.6 dB would fit",
       40,
       {"order 1412 needed", "Astop of at most 56.6 dB would fit"}},
      // Exactly the width fits; one more breaks before the word.
      {"aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
      {"aaaa bbbb cccc", 8, {"aaaa", "bbbb", "cccc"}},
      // A word wider than the line keeps a line of its own, whole.
      {"a verylongword b", 5, {"a", "verylongword", "b"}},
      // Runs of spaces and an empty clause leave no empty lines.
      {"a  b; ; c", 10, {"a b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapClauses(c.text, c.width, chars), c.lines) << c.text;
}

// A drag moves its handle by the pointer's moves, a tenth of them with
// Shift, and a click that does not move changes nothing.
TEST(ResponseView, DragsMoveTheHandleByThePointersMoves) {
  const auto dragged = [](uint32_t port, double hz, double db, double dx, double dy, bool fine) {
    ResponseView view;
    view.SetSize(kViewWidth, kViewHeight);
    // Taken a little off the handle's centre: it moves from where it is.
    const double x = view.XOf(hz) + 3, y = view.YOf(db) + 2;
    EXPECT_EQ(view.HandleAt(x, y), std::optional<uint32_t>(port));
    view.BeginDrag(port, x, y);
    view.DragTo(x + dx / 2, y + dy / 2, fine);
    view.DragTo(x + dx, y + dy, fine);
    const auto end = view.EndDrag();
    return end ? end->second : -1.0f;
  };
  ResponseView plain;
  plain.SetSize(kViewWidth, kViewHeight);
  const double x2000 = plain.XOf(2000.0), x3000 = plain.XOf(3000.0);
  EXPECT_NEAR(dragged(Port::F2, 2000, -40, x3000 - x2000, 0, false), 3000.0, 0.5);
  // Ten times the move with Shift: the same edge.
  EXPECT_NEAR(dragged(Port::F2, 2000, -40, 10 * (x3000 - x2000), 0, true), 3000.0, 0.5);
  // Astop up the level axis from -80 to -60 dB.
  const double up = plain.YOf(-60.0) - plain.YOf(-80.0);
  EXPECT_NEAR(dragged(Port::Astop, 6000, -80, 0, up, false), 60.0, 0.01);
  EXPECT_NEAR(dragged(Port::Astop, 6000, -80, 0, 10 * up, true), 60.0, 0.01);
  // Under two pixels is a click: nothing to write.
  EXPECT_EQ(dragged(Port::F2, 2000, -40, 1, 1, false), -1.0f);
}

TEST(ResponseView, TheFrequencyAxisReachesBelowTheLowestEdge) {
  ResponseView view;
  view.SetSize(kViewWidth, kViewHeight);
  // From 10 Hz to half the rate.
  const double left = view.XOf(10.0), right = view.XOf(24000.0);
  EXPECT_DOUBLE_EQ(left, 44.0);
  EXPECT_DOUBLE_EQ(right, kViewWidth - 66.0);
  // A high-pass from 4 Hz: the axis starts at half of it.
  view.SetPort(Port::ResponseType, 1);
  view.SetPort(Port::F1, 4);
  view.SetPort(Port::F2, 30);
  EXPECT_DOUBLE_EQ(view.XOf(2.0), left);
  EXPECT_GT(view.XOf(4.0), left);
}

// A tone's level wherever it falls between two bins, from full scale down.
TEST(SpectrumAnalyser, AToneShowsAtItsFrequencyAndLevelWithinOneDecibel) {
  constexpr double kRate = 48000.0;
  for (const double hz : {100.0, 1234.5, 1236.0, 10007.3, 20000.0})
    for (const float amplitude : {1.0f, 0.1f, 0.001f}) {
      SpectrumAnalyser analyser;
      std::vector<float> tone(analyser.Size() * 2);
      for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = amplitude *
                  static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
      for (int pass = 0; pass < 4; ++pass) {
        analyser.Push(tone.data(), tone.size());
        analyser.Update();
      }
      const auto& levels = analyser.Levels();
      const auto peak = static_cast<size_t>(std::max_element(levels.begin(), levels.end()) - levels.begin());
      const double binHz = kRate / static_cast<double>(analyser.Size());
      EXPECT_NEAR(static_cast<double>(peak) * binHz, hz, binHz) << hz;
      EXPECT_NEAR(levels[peak], 20.0 * std::log10(amplitude), 1.0) << hz << " Hz at " << amplitude;
      // Far from the tone the window's side lobes are below -90 dB of it.
      const size_t far = peak > levels.size() / 2 ? peak / 4 : std::min(levels.size() - 1, peak * 4 + 40);
      EXPECT_LT(levels[far], levels[peak] - 90.0) << hz;
    }
}

TEST(SpectrumAnalyser, SilenceAndNoSamplesReadAsTheFloor) {
  SpectrumAnalyser analyser;
  EXPECT_FALSE(analyser.Update());
  EXPECT_EQ(analyser.Levels()[100], -200.0f);
  const std::vector<float> silence(4096, 0.0f);
  analyser.Push(silence.data(), silence.size());
  EXPECT_TRUE(analyser.Update());
  EXPECT_EQ(analyser.Levels()[100], -200.0f);
  // Not-a-number samples count as silence.
  const std::vector<float> bad(4096, std::numeric_limits<float>::quiet_NaN());
  analyser.Push(bad.data(), bad.size());
  analyser.Update();
  EXPECT_EQ(analyser.Levels()[100], -200.0f);
}

}  // namespace
