// The plot window: its surface, the frame, grid and labels that a response
// draws, the sampling rate, the "Error!!" response and the double-buffered paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "ui/Graph.h"
#include "ui/PlotLabels.h"

namespace {

constexpr COLORREF kBackground = RGB(130, 130, 130);
constexpr COLORREF kFrame = RGB(0x37, 0x37, 0x37);
constexpr COLORREF kGrid = RGB(0x91, 0x91, 0x91);
constexpr int kClientWidth = 306, kClientHeight = 198;  // the dialog's 308 x 200 rectangle less its border

// A plain top-level window standing in for the property dialog.
class ParentWindow : public CWnd {
 public:
  ParentWindow() {
    static const bool registered = [] {
      WNDCLASS windowClass;
      windowClass.lpfnWndProc = DefWindowProc;
      windowClass.lpszClassName = "GraphTestParent";
      return RegisterClass(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    Attach(CreateWindowEx(0, "GraphTestParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 420, 260, nullptr,
                          nullptr, nullptr, nullptr));
  }
  ~ParentWindow() override { DestroyWindow(); }
};

// The rectangle the property dialog gives a plot in a dialog of width 400.
std::unique_ptr<Graph> MakeGraph(CWnd& parent, double rate) {
  return std::make_unique<Graph>(&parent, 400 - 330, 20, 400 - 22, 220, rate);
}

// A two-tap average: a smooth low-pass curve with a range of about 44 dB.
const std::vector<double> kAverage = {0.5, 0.5};

std::vector<COLORREF> Pixels(HDC dc) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kClientHeight; ++y)
    for (int x = 0; x < kClientWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
  return pixels;
}

int CountInColumn(HDC dc, int x, int top, int bottom, COLORREF colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y) count += GetPixel(dc, x, y) == colour;
  return count;
}

// Pixels of the rectangle that are lighter than the panel: the stroked glyphs.
int InkAround(HDC dc, int left, int top, int right, int bottom) {
  int ink = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ink += GetRValue(GetPixel(dc, x, y)) > 150;
  return ink;
}

TEST(Graph, NewWindowIsAUniformlyGreyPanel) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  ASSERT_TRUE(IsWindow(graph->m_hWnd));
  EXPECT_EQ(graph->PlotWidth(), 256);
  EXPECT_EQ(graph->PlotHeight(), 178);
  EXPECT_EQ(graph->Nyquist(), 24000);
  EXPECT_TRUE(graph->Scale().points.empty());
  EXPECT_EQ(graph->Scale().dbMin, 0);
  EXPECT_EQ(graph->Scale().yScale, 0);

  char text[8] = {};
  GetWindowText(graph->m_hWnd, text, sizeof text);
  EXPECT_STREQ(text, "GRF");
  EXPECT_EQ(GetDlgCtrlID(graph->m_hWnd), 123456);
  EXPECT_EQ(GetParent(graph->m_hWnd), parent.m_hWnd);
  const DWORD style = graph->GetStyle();
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE | WS_BORDER);

  for (const COLORREF pixel : Pixels(graph->Surface())) ASSERT_EQ(pixel, kBackground);
  // The window shows its surface.
  HDC window = GetDC(graph->m_hWnd);
  EXPECT_EQ(Pixels(window), Pixels(graph->Surface()));
  ReleaseDC(graph->m_hWnd, window);
}

TEST(Graph, FrameLinesAndFrequencyGridAt48000Hz) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  graph->ShowImpulseResponse(kAverage.data(), static_cast<int32_t>(kAverage.size()));
  HDC surface = graph->Surface();

  // Top line: row 20 from column 30 to the right edge; left line: column 29
  // over the whole height; right line: column 30 + W from row 20 down. A line
  // ends at the centre of its end pixel, which it covers by half.
  for (int x = 31; x < kClientWidth; ++x) ASSERT_EQ(GetPixel(surface, x, 20), kFrame) << "column " << x;
  EXPECT_LT(GetRValue(GetPixel(surface, 30, 20)), GetRValue(kBackground));
  EXPECT_GT(GetRValue(GetPixel(surface, 30, 20)), GetRValue(kFrame));
  EXPECT_EQ(CountInColumn(surface, 29, 1, kClientHeight - 1, kFrame), kClientHeight - 1);
  EXPECT_EQ(CountInColumn(surface, 286, 20, kClientHeight - 1, kFrame), kClientHeight - 20);
  EXPECT_EQ(GetPixel(surface, 286, 19), kBackground);
  EXPECT_EQ(GetPixel(surface, 28, 100), kBackground);
  EXPECT_EQ(GetPixel(surface, 287, 100), kBackground);

  // Ticks every W div 11 = 23 pixels at columns 53, 76, ..., 260; the grid
  // lines run from row 21 to the bottom, crossed only by level lines and the curve.
  for (int i = 1; i <= 10; ++i) {
    const int column = 30 + 23 * i;
    EXPECT_GT(CountInColumn(surface, column, 21, kClientHeight - 1, kGrid), 150) << "tick " << i;
    // Beside it only the nine level lines can have the grid colour.
    EXPECT_LE(CountInColumn(surface, column - 1, 21, kClientHeight - 1, kGrid), 9) << "tick " << i;
    EXPECT_GT(InkAround(surface, column - 8, 5, column + 8, 17), 5) << "label of tick " << i;
  }
  EXPECT_GT(InkAround(surface, 296 - 10, 5, 296 + 10, 17), 5) << "kHz";
  EXPECT_GT(InkAround(surface, 12 - 8, 3, 12 + 8, 15), 5) << "dB";
  const std::array<std::wstring, 10> expected = {L"2.2",  L"4.4",  L"6.5",  L"8.7",  L"10.9",
                                                 L"13.1", L"15.3", L"17.5", L"19.6", L"21.8"};
  EXPECT_EQ(FrequencyLabels(graph->Nyquist()), expected);
}

TEST(Graph, LevelLinesLieOnTheRowsOfTheirValues) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  graph->ShowImpulseResponse(kAverage.data(), static_cast<int32_t>(kAverage.size()));
  const PlotScale& scale = graph->Scale();
  ASSERT_EQ(scale.points.size(), 256u);  // L = 2 < W: N = 512, M = 256, one point per column
  EXPECT_NEAR(scale.dbMax, -20 * std::log10(512.0), 1e-9);

  const std::array<LevelLine, 9> levels = LevelLines(scale);
  EXPECT_EQ(levels[0].value, scale.dbMin);
  EXPECT_EQ(levels[8].value, scale.dbMax);
  // The highest level line runs through the curve's point at dbMax (column 0, DC).
  EXPECT_NEAR(levels[8].position, scale.points[0].y, 1.0);
  for (const LevelLine& level : levels) {
    ASSERT_TRUE(level.drawable);
    // A line at a fractional row is shared by the two rows around it.
    const int row = static_cast<int>(std::floor(20 - level.position));
    const COLORREF above = GetPixel(graph->Surface(), 40, row),
                   below = GetPixel(graph->Surface(), 40, row + 1);
    EXPECT_TRUE(above != kBackground || below != kBackground) << "level " << level.value;
    EXPECT_GT(InkAround(graph->Surface(), 1, row - 6, 24, row + 6), 5) << "label of level " << level.value;
  }
  EXPECT_EQ(PlotLabelText(-54.19), L"-54.2");
}

TEST(Graph, LabelsAt44100HzAndOnlyTheLabelsChange) {
  ParentWindow parent;
  const auto at48000 = MakeGraph(parent, 48000);
  const auto at44100 = MakeGraph(parent, 44100);
  at48000->ShowImpulseResponse(kAverage.data(), 2);
  at44100->ShowImpulseResponse(kAverage.data(), 2);
  const std::array<std::wstring, 10> expected = {L"2.0",  L"4.0",  L"6.0",  L"8.0",  L"10.0",
                                                 L"12.0", L"14.0", L"16.0", L"18.0", L"20.0"};
  EXPECT_EQ(FrequencyLabels(at44100->Nyquist()), expected);

  const std::vector<COLORREF> a = Pixels(at48000->Surface()), b = Pixels(at44100->Surface());
  int labelDifferences = 0;
  for (int y = 0; y < kClientHeight; ++y)
    for (int x = 0; x < kClientWidth; ++x) {
      const bool differs = a[y * kClientWidth + x] != b[y * kClientWidth + x];
      if (y < 20)
        labelDifferences += differs;
      else
        ASSERT_FALSE(differs) << "pixel " << x << ", " << y;
    }
  EXPECT_GT(labelDifferences, 20);
}

TEST(Graph, SetSampleRateAloneLeavesThePictureUnchanged) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  graph->ShowImpulseResponse(kAverage.data(), 2);
  const std::vector<COLORREF> before = Pixels(graph->Surface());
  graph->SetSampleRate(44101);
  EXPECT_EQ(graph->Nyquist(), 22050);  // integer halving loses the half hertz
  EXPECT_EQ(Pixels(graph->Surface()), before);

  // The next response draws the labels of the new rate.
  graph->SetSampleRate(44100);
  graph->ShowImpulseResponse(kAverage.data(), 2);
  const auto reference = MakeGraph(parent, 44100);
  reference->ShowImpulseResponse(kAverage.data(), 2);
  EXPECT_EQ(Pixels(graph->Surface()), Pixels(reference->Surface()));
}

TEST(Graph, ARateGivenAtConstructionKeepsItsHalfHertz) {
  ParentWindow parent;
  EXPECT_EQ(MakeGraph(parent, 44101)->Nyquist(), 22050.5);
}

// The design dispatcher's "Error!!" path shows an all-zero impulse response.
TEST(Graph, AllZeroResponseLiesOnTheBottomEdgeWithNoLevelLineVisible) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  const std::vector<double> zeros(1022, 0.0);
  graph->ShowImpulseResponse(zeros.data(), static_cast<int32_t>(zeros.size()));
  const PlotScale& scale = graph->Scale();
  EXPECT_NEAR(scale.dbMin, -360, 1e-9);
  EXPECT_NEAR(scale.dbMax, -348, 1e-9);
  ASSERT_EQ(scale.points.size(), 256u);  // N = 1024, M = 512 > W
  for (const PlotPoint& point : scale.points) ASSERT_EQ(point.y, -graph->PlotHeight());
  for (const LevelLine& level : LevelLines(scale)) EXPECT_GT(20 - level.position, kClientHeight);

  // The bottom edge of the plot area, row 20 + Hp = 198, lies just below the
  // last row of the client area, so the curve is not seen; neither is any
  // level line or level label. Below the label band only the frame and the
  // frequency grid remain (a grid line begins half-covering row 21).
  HDC surface = graph->Surface();
  for (int y = 21; y < kClientHeight; ++y)
    for (int x = 0; x < kClientWidth; ++x) {
      const bool gridColumn = x >= 53 && x <= 260 && (x - 30) % 23 == 0;
      const COLORREF pixel = GetPixel(surface, x, y);
      if (x == 29 || x == 286)
        ASSERT_EQ(pixel, kFrame) << "pixel " << x << ", " << y;
      else if (gridColumn && y == 21)
        ASSERT_NE(pixel, kBackground) << "pixel " << x << ", " << y;
      else
        ASSERT_EQ(pixel, gridColumn ? kGrid : kBackground) << "pixel " << x << ", " << y;
    }
  for (int y = 0; y < 20; ++y)
    ASSERT_EQ(GetPixel(surface, 1, y), kBackground) << "row " << y;  // no level label
}

TEST(Graph, PaintingAfterTheDialogIsWidenedShowsThePictureDrawnWhileHidden) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  parent.ShowWindow(SW_HIDE);
  graph->ShowImpulseResponse(kAverage.data(), 2);
  parent.ShowWindow(SW_SHOW);
  parent.SetWindowPos(nullptr, 0, 0, 760, 260, SWP_NOMOVE | SWP_NOZORDER);
  graph->Invalidate();
  PumpMessages();
  HDC window = GetDC(graph->m_hWnd);
  EXPECT_EQ(Pixels(window), Pixels(graph->Surface()));
  ReleaseDC(graph->m_hWnd, window);
  EXPECT_EQ(GetPixel(graph->Surface(), 100, 20), kFrame);
}

// A decaying ringing: a curve with a range other than the average's.
std::vector<double> Ringing(int length, double omega, double decay) {
  std::vector<double> values(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i)
    values[static_cast<size_t>(i)] = std::exp(-decay * i) * std::cos(omega * i);
  return values;
}

// A window that cannot be seen draws a response only when it is next
// painted (or its surface is read), with the pixels a shown window drew at
// once, even when the rate changed in between.
TEST(Graph, AHiddenWindowDrawsWhenShownWithThePixelsItWouldHaveHad) {
  ParentWindow shownParent, hiddenParent;
  hiddenParent.ShowWindow(SW_HIDE);
  const auto shown = MakeGraph(shownParent, 48000), hidden = MakeGraph(hiddenParent, 48000);
  const std::vector<double> ringing = Ringing(1024, 0.3, 0.01);
  for (Graph* graph : {shown.get(), hidden.get()}) {
    graph->ShowImpulseResponse(ringing.data(), static_cast<int32_t>(ringing.size()));
    graph->SetSampleRate(44100);  // the labels still follow the response's rate
  }
  EXPECT_FALSE(shown->DrawingOwed());
  EXPECT_TRUE(hidden->DrawingOwed());
  hiddenParent.ShowWindow(SW_SHOW);
  PumpMessages();
  EXPECT_FALSE(hidden->DrawingOwed());
  HDC hiddenWindow = GetDC(hidden->m_hWnd);
  EXPECT_EQ(Pixels(hiddenWindow), Pixels(shown->Surface()));
  ReleaseDC(hidden->m_hWnd, hiddenWindow);

  // Reading the surface of a hidden window draws it too.
  hiddenParent.ShowWindow(SW_HIDE);
  for (Graph* graph : {shown.get(), hidden.get()}) graph->ShowImpulseResponse(kAverage.data(), 2);
  EXPECT_TRUE(hidden->DrawingOwed());
  EXPECT_EQ(Pixels(hidden->Surface()), Pixels(shown->Surface()));
}

// A hidden plot works its curve out only when it is looked at, from the
// values as they were when the response was shown.
TEST(Graph, AHiddenPlotsScaleIsThatOfTheValuesItWasShown) {
  ParentWindow hiddenParent, shownParent;
  hiddenParent.ShowWindow(SW_HIDE);
  const auto hidden = MakeGraph(hiddenParent, 48000), shown = MakeGraph(shownParent, 48000);
  std::vector<double> values = Ringing(1024, 0.3, 0.01);
  const std::vector<double> original = values;
  hidden->ShowImpulseResponse(values.data(), static_cast<int32_t>(values.size()));
  std::fill(values.begin(), values.end(), 0.0);  // read during the call only
  shown->ShowImpulseResponse(original.data(), static_cast<int32_t>(original.size()));
  const PlotScale &late = hidden->Scale(), &now = shown->Scale();
  EXPECT_EQ(late.dbMin, now.dbMin);
  EXPECT_EQ(late.dbMax, now.dbMax);
  EXPECT_EQ(late.yScale, now.yScale);
  EXPECT_EQ(late.yOffset, now.yOffset);
  ASSERT_EQ(late.points.size(), now.points.size());
  ASSERT_FALSE(late.points.empty());
  for (size_t i = 0; i < now.points.size(); ++i) {
    EXPECT_EQ(late.points[i].x, now.points[i].x) << i;
    EXPECT_EQ(late.points[i].y, now.points[i].y) << i;
  }
  // A magnitude set directly replaces the one still owed.
  std::vector<double> flat(64, -3.0);
  hidden->ShowImpulseResponse(original.data(), static_cast<int32_t>(original.size()));
  hidden->SetMagnitude(static_cast<int32_t>(flat.size()), flat.data());
  shown->SetMagnitude(static_cast<int32_t>(flat.size()), std::vector<double>(64, -3.0).data());
  EXPECT_EQ(hidden->Scale().dbMin, shown->Scale().dbMin);
  EXPECT_EQ(hidden->Scale().points.size(), shown->Scale().points.size());
}

// The panel, frame, grid and labels are reused while the rate and the level
// lines stay, and redrawn when either changes: every picture of a sequence
// equals that of a fresh window drawing the same response at the same rate.
TEST(Graph, EveryPictureOfASequenceEqualsAFreshDrawing) {
  ParentWindow parent;
  const auto graph = MakeGraph(parent, 48000);
  const std::vector<double> ringing = Ringing(1024, 0.3, 0.01), zeros(1022, 0.0);
  struct Step {
    const std::vector<double>* response;
    int32_t rate;  // 0: unchanged
  };
  const std::vector<Step> steps = {{&kAverage, 0},     {&kAverage, 0}, {&ringing, 0}, {&kAverage, 0},
                                   {&kAverage, 44100}, {&zeros, 0},    {&zeros, 0},   {&ringing, 48000}};
  double rate = 48000;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].rate != 0) {
      graph->SetSampleRate(steps[i].rate);
      rate = steps[i].rate;
    }
    graph->ShowImpulseResponse(steps[i].response->data(), static_cast<int32_t>(steps[i].response->size()));
    const auto fresh = MakeGraph(parent, rate);
    fresh->ShowImpulseResponse(steps[i].response->data(), static_cast<int32_t>(steps[i].response->size()));
    ASSERT_EQ(Pixels(graph->Surface()), Pixels(fresh->Surface())) << "step " << i;
  }
}

TEST(Graph, ReleasesEverythingItMade) {
  ParentWindow parent;
  const int gdiObjects = GetGdiObjectCount(), graphicsObjects = GdipGetLiveObjectCount();
  const int startups = GdiplusGetStartupCount(), windows = GetWindowCount();
  {
    const auto graph = MakeGraph(parent, 48000);
    EXPECT_EQ(GdiplusGetStartupCount(), startups + 1);
    for (int i = 0; i < 3; ++i) graph->ShowImpulseResponse(kAverage.data(), 2);
    EXPECT_EQ(GdipGetLiveObjectCount(), graphicsObjects);  // nothing survives a drawing
  }
  EXPECT_EQ(GetGdiObjectCount(), gdiObjects);
  EXPECT_EQ(GdiplusGetStartupCount(), startups);
  EXPECT_EQ(GetWindowCount(), windows);
}

}  // namespace
