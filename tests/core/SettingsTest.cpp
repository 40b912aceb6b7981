// The settings stream: its exact layout, the round trip into a fresh
// instance, and what a load does to the dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FakeHost.h"
#include "ScratchFolder.h"
#include "protocol/SettingsStream.h"
#include "hostkit/SettingsRecord.h"
#include "platform/Platform.h"
#include "ui/ControlIds.h"

namespace {

// These tests save an effect's settings into the fake host's stream, change, cut or keep the
// bytes, put them back and load them into the same or a fresh instance. They then compare the
// effect's fields, the dialog's controls and the codes the host recorded with what the bytes said.
// The stream has two forms: with a typed rate it holds eight more bytes, and the items after the
// rate move up by that much. Bytes are read and patched by offset, so a test must know which form
// it saved before it touches anything behind the host-rate state.
template <typename T>
T At(const std::vector<uint8_t>& s, size_t offset) {
  T v{};
  // The items are packed without padding, so an offset such as 67 for the order setting is not
  // aligned for its type; copying bytes avoids a misaligned read. The caller must leave sizeof v
  // bytes after the offset.
  std::memcpy(&v, s.data() + offset, sizeof v);
  return v;
}

// Overwrites sizeof(T) bytes in place and does not grow the stream. Callers name T because a plain
// literal would be deduced as int: writing 2 to a one-byte flag would then also overwrite the
// three bytes behind it.
template <typename T>
void Put(std::vector<uint8_t>& s, size_t offset, T v) {
  std::memcpy(s.data() + offset, &v, sizeof v);
}

std::string Text(HWND dialog, int id) {
  // Zero-filled, so a control without text gives an empty string; longer text is cut at 255
  // characters.
  char text[256] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

// Asks the control itself, not the effect's field, so a test can tell a loaded value from one that
// also reached the dialog.
int Checked(HWND dialog, int id) {
  return static_cast<int>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

// Outer width in screen pixels, frame included. Tests compare differences of it, so the frame
// cancels out.
int Width(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.right - r.left;
}

// Offsets of the items when the rate is typed (item 16 present).
using namespace SettingsOffset;
// Each is eight bytes beyond its host-rate offset, the size of the rate: 75 becomes 83, 79 becomes
// 87 and 83 becomes 91.
constexpr size_t kSave = AfterRate(SaveState, true), kPathLength = AfterRate(PathLength, true),
                 kPath = AfterRate(PathBlock, true);

// The layout every host relies on, item by item, in both forms.
TEST(Settings, ItemOffsetsAreTheDocumentedOnes) {
  // Pairs of the constant and its expected value. Fs and SaveState are both 75 because the plain
  // constants after the rate describe the form without it; the last three entries are the shifted
  // ones.
  const std::vector<std::pair<size_t, size_t>> offsets{
      {Bypass, 0},       {F1, 4},         {F2, 12},           {F3, 20},           {F4, 28},
      {Apass, 36},       {Astop, 44},     {Family, 52},       {ResponseType, 56}, {HostWord, 60},
      {Gang12, 64},      {Gang34, 65},    {ViewExpanded, 66}, {OrderSetting, 67}, {HostRate, 71},
      {Fs, 75},          {SaveState, 75}, {PathLength, 79},   {PathBlock, 83},    {kSave, 83},
      {kPathLength, 87}, {kPath, 91}};
  for (size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(offsets[i].first, offsets[i].second) << "item " << i;
  // The path block is the last item and 1024 bytes long: 83 + 1024 = 1107, and 91 + 1024 = 1115
  // with the rate.
  EXPECT_EQ(kSettingsBytesWithoutRate, 1107u);
  EXPECT_EQ(kSettingsBytesWithRate, 1115u);
}

TEST(Settings, HostRateCheckedGives1107BytesWithoutTheRate) {
  FakeHost host;
  const auto effect = host.Load();
  // Nothing is set beforehand, so the values checked below are a new instance's defaults, with the
  // host-rate box checked.
  effect->SaveSettings();
  ASSERT_EQ(host.stream.size(), kSettingsBytesWithoutRate);
  EXPECT_EQ(host.Count(9, 0), 1);
  // One write per item: six of 4 bytes, then two more for the save state and path length, six of
  // 8, three of 1 and one of 1024. That makes 18 calls and 32 + 48 + 3 + 1024 = 1107 bytes.
  EXPECT_EQ(host.Count(13, 4) + host.Count(13, 8) + host.Count(13, 1) + host.Count(13, 1024), 18);
  EXPECT_EQ(At<int32_t>(host.stream, 0), 0);
  EXPECT_EQ(At<double>(host.stream, F1), 1000.0);
  EXPECT_EQ(At<double>(host.stream, F2), 2000.0);
  EXPECT_EQ(At<int32_t>(host.stream, Family), 12);
  EXPECT_EQ(At<int32_t>(host.stream, ResponseType), 4);
  EXPECT_EQ(At<int32_t>(host.stream, HostWord), 77);  // the fifth word of the host's record
  EXPECT_EQ(At<int32_t>(host.stream, HostRate), 1);
  EXPECT_EQ(At<int32_t>(host.stream, SaveState), 0);  // here item 17 follows item 15 at once
  const auto pathLength = At<int32_t>(host.stream, PathLength);
  // The stored length counts the characters without a terminating zero.
  EXPECT_EQ(pathLength, static_cast<int32_t>(effect->coeffPath.size()));
  // Building the string from a pointer stops at the first zero, so this also needs one right
  // behind the path in the block.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(host.stream.data()) + PathBlock), effect->coeffPath);
}

TEST(Settings, TypedRateGives1115BytesInTheDocumentedLayout) {
  FakeHost host;
  const auto effect = host.Load();
  const HWND dialog = effect->propDialog.GetSafeHwnd();
  // An unchecked box selects the longer form and makes the stored host-rate state 0.
  effect->propDialog.hostRateBox.SetCheck(BST_UNCHECKED);
  effect->propDialog.bypassBox.SetCheck(BST_CHECKED);
  effect->propDialog.saveBox.SetCheck(BST_CHECKED);
  effect->spec = FilterSpec{.fs = 44100.0,
                            .family = 15,
                            .responseType = 1,
                            .f1 = 500.0,
                            .f3 = 3000.0,
                            .f2 = 1000.0,
                            .f4 = 4000.0,
                            .apass = 0.5,
                            .astop = 60.0,
                            .orderSetting = 7};
  // gang34 stays off, so the two neighbouring flag bytes differ and an exchange of them would fail
  // below.
  effect->gang12 = true;
  effect->propDialog.viewExpanded = true;
  // "save coeffs" is checked: a path of the test's own, in case a design writes it.
  const ScratchFolder dir("virelance-settings");
  // The spaces in the name check that the path is stored as it stands.
  const std::string path = (dir / "some coefficients.txt").string();
  effect->coeffPath = path;
  effect->SaveSettings();
  const auto& s = host.stream;
  ASSERT_EQ(s.size(), kSettingsBytesWithRate);
  EXPECT_EQ(At<int32_t>(s, 0), 1);
  EXPECT_EQ(At<double>(s, F1), 500.0);
  EXPECT_EQ(At<double>(s, F2), 1000.0);
  EXPECT_EQ(At<double>(s, F3), 3000.0);
  EXPECT_EQ(At<double>(s, F4), 4000.0);
  EXPECT_EQ(At<double>(s, Apass), 0.5);
  EXPECT_EQ(At<double>(s, Astop), 60.0);
  EXPECT_EQ(At<int32_t>(s, Family), 15);
  EXPECT_EQ(At<int32_t>(s, ResponseType), 1);
  EXPECT_EQ(s[Gang12], 1);
  EXPECT_EQ(s[Gang34], 0);
  EXPECT_EQ(s[ViewExpanded], 1);
  EXPECT_EQ(At<int32_t>(s, OrderSetting), 7);
  EXPECT_EQ(At<int32_t>(s, HostRate), 0);
  EXPECT_EQ(At<double>(s, Fs), 44100.0);
  EXPECT_EQ(At<int32_t>(s, kSave), 1);
  EXPECT_EQ(At<int32_t>(s, kPathLength), static_cast<int32_t>(path.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data()) + kPath), path);
  // The block has a fixed size, so the bytes behind the path must be zero up to the end of the
  // stream, not left over from other memory.
  for (size_t i = kPath + path.size(); i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
  (void)dialog;
}

TEST(Settings, SaveThenLoadRestoresEverythingIntoAFreshInstance) {
  const FilterSpec savedSpec{.fs = 44100.0,
                             .family = 14,
                             .responseType = 2,
                             .f1 = 500.0,
                             .f3 = 3000.0,
                             .f2 = 1000.0,
                             .f4 = 4000.0,
                             .apass = 1.0,
                             .astop = 60.0,
                             .orderSetting = 3};
  FakeHost host;
  std::vector<uint8_t> saved;
  // In a folder of the test's own that does not exist: never written.
  const ScratchFolder dir("virelance-settings");
  const std::string path = (dir / "x" / "coeffs.txt").string();
  {
    const auto effect = host.Load();
    effect->propDialog.hostRateBox.SetCheck(BST_UNCHECKED);
    effect->propDialog.bypassBox.SetCheck(BST_CHECKED);
    effect->spec = savedSpec;
    effect->gang12 = true;
    effect->gang34 = true;
    effect->coeffPath = path;
    effect->SaveSettings();
    saved = host.stream;
  }
  const auto fresh = host.Load();
  const HWND dialog = fresh->propDialog.GetSafeHwnd();
  host.stream = saved;
  // Drops the codes sent while both instances were created and the first one saved, so the counts
  // at the end belong to the load.
  host.calls.clear();
  fresh->LoadSettings();
  FilterSpec expected = savedSpec;
  // The order is a result of the design and not an item of the stream; the order setting is the
  // stored one. Taking the fresh value lets the remaining fields be compared in one go.
  expected.order = fresh->spec.order;  // designed again on loading
  EXPECT_EQ(fresh->spec, expected);
  EXPECT_EQ(fresh->ProcessingMode(), 26);
  EXPECT_TRUE(fresh->gang12);
  EXPECT_TRUE(fresh->gang34);
  EXPECT_EQ(fresh->coeffPath, path);
  // The dialog must show the loaded values too, not just the effect's fields.
  EXPECT_EQ(Text(dialog, IDC_F1), "500");
  EXPECT_EQ(Text(dialog, IDC_F3), "3000");
  EXPECT_EQ(Text(dialog, IDC_APASS), "1");
  EXPECT_EQ(Text(dialog, IDC_FS), "44100");
  EXPECT_EQ(Text(dialog, IDC_ORDERSETTING), "3");
  EXPECT_EQ(Text(dialog, IDC_ORDER), std::to_string(fresh->spec.order));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_F3)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FS)));
  EXPECT_EQ(Checked(dialog, IDC_BYPASS), BST_CHECKED);
  EXPECT_EQ(Checked(dialog, IDC_HOSTRATE), BST_UNCHECKED);
  EXPECT_EQ(Checked(dialog, IDC_GANG12), BST_CHECKED);
  EXPECT_EQ(Checked(dialog, IDC_GANG34), BST_CHECKED);
  // List positions count from zero while codes do not: family 14 is entry 2, and response type 2
  // is entry 1.
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_FAMILY), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_RESPONSE), CB_GETCURSEL, 0, 0), 1);
  // Half the typed rate, 44100 / 2, so the plot followed the load as well.
  EXPECT_EQ(fresh->propDialog.plot->Nyquist(), 22050.0);
  // Two designs: one for the typed rate, one at the end.
  EXPECT_EQ(host.Count(131, 0), 2);
  EXPECT_EQ(host.Count(8, 0), 1);
}

TEST(Settings, WithTheHostRateOneDesignRunsAndTheRateStays) {
  FakeHost host;
  const auto effect = host.Load();
  effect->SaveSettings();
  const auto saved = host.stream;
  // Differs from the rate in use at the save. This form carries no rate, so the value must survive
  // the load.
  effect->spec.fs = 12345.0;
  host.calls.clear();
  host.stream = saved;
  effect->LoadSettings();
  EXPECT_EQ(host.Count(131, 0), 1);
  EXPECT_EQ(effect->spec.fs, 12345.0);
}

TEST(Settings, ViewExpandedWidensByThe330PixelsEachLoad) {
  FakeHost host;
  const auto effect = host.Load();
  const HWND dialog = effect->propDialog.GetSafeHwnd();
  const int narrow = Width(dialog);
  effect->propDialog.viewExpanded = true;
  effect->SaveSettings();
  auto expanded = host.stream;
  // The flag is an instruction to widen, not a target width: the first load adds 330 pixels and
  // the second adds 330 again.
  host.stream = expanded;
  effect->LoadSettings();
  EXPECT_EQ(Width(dialog), narrow + 330);
  host.stream = expanded;
  effect->LoadSettings();  // already wide: wider still
  EXPECT_EQ(Width(dialog), narrow + 660);
  // Loading an off flag clears the field but does not narrow the window, which stays at 660 pixels
  // above the start.
  Put<uint8_t>(expanded, ViewExpanded, 0);
  host.stream = expanded;
  effect->LoadSettings();
  EXPECT_EQ(Width(dialog), narrow + 660);
  EXPECT_FALSE(effect->propDialog.viewExpanded);
}

TEST(Settings, OnlyAFlagByteOfOneChecksABoxOrWidens) {
  FakeHost host;
  const auto effect = host.Load();
  const HWND dialog = effect->propDialog.GetSafeHwnd();
  const int narrow = Width(dialog);
  effect->SaveSettings();
  auto stream = host.stream;
  // Neither 0 nor 1: a test for non-zero would take this for "on", whereas the load compares with
  // one.
  Put<uint8_t>(stream, Gang12, 2);
  Put<uint8_t>(stream, ViewExpanded, 2);
  host.stream = stream;
  effect->LoadSettings();
  EXPECT_EQ(Checked(dialog, IDC_GANG12), BST_UNCHECKED);
  EXPECT_EQ(Width(dialog), narrow);
}

TEST(Settings, SaveCoeffsZeroLeavesACheckedBoxChecked) {
  FakeHost host;
  const auto effect = host.Load();
  effect->SaveSettings();
  const auto saved = host.stream;
  // The stream was saved with the box unchecked, so its save state is 0. Loading that 0 must not
  // clear the check mark set here.
  effect->propDialog.saveBox.SetCheck(BST_CHECKED);
  effect->coeffPath.clear();  // nothing is written by the load's design
  host.stream = saved;
  effect->LoadSettings();
  EXPECT_EQ(effect->propDialog.saveBox.GetCheck(), BST_CHECKED);
}

struct PathCase {
  int32_t length;
  // Whether the load shows the error box and leaves the old path alone.
  bool refused;
  size_t kept;  // characters of coeffPath afterwards
};

class PathLengths : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathLengths, AreCheckedBeforeTheBlockIsRead) {
  FakeHost host;
  const auto effect = host.Load();
  effect->SaveSettings();
  auto stream = host.stream;
  // The unshifted offset is right here because a new instance saves in the host-rate form.
  const size_t lengthAt = PathLength;
  Put<int32_t>(stream, lengthAt, GetParam().length);
  // Fills the whole block, from offset 83 to the end, leaving no zero in it. The number of
  // characters kept therefore depends on the stored length and not on a terminator.
  std::fill(stream.begin() + static_cast<std::ptrdiff_t>(lengthAt + 4), stream.end(), 'p');
  effect->coeffPath = "before";
  std::string box;
  // Records the message and answers OK in place of showing a box that would wait for a user.
  SetMessageBoxHook([&box](HWND, const char* text, const char* caption, UINT) {
    box = std::string(caption) + ": " + text;
    return IDOK;
  });
  host.stream = stream;
  effect->LoadSettings();
  // The hook refers to the local string above, so it must be removed before that string goes out
  // of scope.
  SetMessageBoxHook(nullptr);
  if (GetParam().refused) {
    EXPECT_EQ(box, "Configuration Error: Error loading configuration!");
    EXPECT_EQ(effect->coeffPath, "before");
  } else {
    EXPECT_TRUE(box.empty());
    EXPECT_EQ(effect->coeffPath, std::string(GetParam().kept, 'p'));
  }
}

// The limits on both sides: 1024 fills the block exactly and is accepted, 1025 is one too many and
// -1 is below zero. A length of 0 is valid and replaces the old path with an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, PathLengths,
                         ::testing::Values(PathCase{1025, true, 0}, PathCase{-1, true, 0},
                                           PathCase{0, false, 0}, PathCase{1024, false, 1024},
                                           PathCase{10, false, 10}));

TEST(Settings, OutOfRangeCodesLoadAndKeepTheCascade) {
  FakeHost host;
  const auto effect = host.Load();
  effect->SaveSettings();
  auto stream = host.stream;
  Put<int32_t>(stream, Family, 99);
  // The lowest int32_t: subtracting even 1 from it to get a list position would overflow.
  Put<int32_t>(stream, ResponseType, INT32_MIN);
  const auto before = effect->cascade.sections.a;
  host.stream = stream;
  effect->LoadSettings();
  const HWND dialog = effect->propDialog.GetSafeHwnd();
  // The unknown code is kept in the specification as loaded; the lists show no selection, which is
  // -1, and the previous coefficients stay in use.
  EXPECT_EQ(effect->spec.family, 99);
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_FAMILY), CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_RESPONSE), CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(effect->cascade.sections.a, before);
}

TEST(Settings, HostileValuesLoadWithoutUndefinedBehaviour) {
  FakeHost host;
  const auto effect = host.Load();
  const HWND dialog = effect->propDialog.GetSafeHwnd();
  effect->propDialog.hostRateBox.SetCheck(BST_UNCHECKED);
  effect->SaveSettings();
  auto stream = host.stream;
  // Makes sure the rate is present: in the shorter form, offset 75 holds the save state, and the
  // writes below would land on the wrong items.
  ASSERT_EQ(stream.size(), kSettingsBytesWithRate);
  // Finite values far beyond a usable rate in both directions, then NaN and infinity. f1 is NaN in
  // each round too, and each load must end with the status text for invalid parameters.
  for (double rate : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
    Put<double>(stream, Fs, rate);
    Put<double>(stream, F1, std::nan(""));
    host.stream = stream;
    effect->LoadSettings();
    EXPECT_EQ(Text(dialog, IDC_STATUS), "Invalid Parameters !!") << rate;
  }
}

TEST(Settings, AShortStreamChangesOnlyWhatItDelivers) {
  FakeHost host;
  const auto effect = host.Load();
  effect->SaveSettings();
  auto stream = host.stream;
  Put<double>(stream, F1, 1500.0);
  // Cuts the stream at offset 12, which is 4 bytes of bypass state and 8 of f1. What follows must
  // keep the instance's values, here the defaults 2000 and 80.
  stream.resize(F2);  // bypass state and f1 only
  effect->coeffPath = "kept";
  host.stream = stream;
  effect->LoadSettings();
  EXPECT_EQ(effect->spec.f1, 1500.0);
  EXPECT_EQ(effect->spec.f2, 2000.0);
  EXPECT_EQ(effect->spec.astop, 80.0);
  EXPECT_EQ(effect->coeffPath, "kept");
  host.stream.clear();
  effect->LoadSettings();  // nothing at all
  EXPECT_EQ(effect->spec.f1, 1500.0);
  EXPECT_EQ(effect->coeffPath, "kept");
}

// A flag byte other than 0 and 1 loads as "off" (no box, no widening) and
// saves back as 0: a round trip keeps what the stream meant.
TEST(Settings, FlagBytesOtherThanOneLoadAndSaveAsOff) {
  FakeHost host;
  const auto effect = host.Load();
  effect->gang12 = effect->gang34 = true;
  effect->SaveSettings();
  auto stream = host.stream;
  for (uint8_t byte : {2, 0x80, 0xFF}) {
    // Set again in each round, so the false values below come from the load and not from the round
    // before.
    effect->gang12 = effect->gang34 = true;
    Put<uint8_t>(stream, Gang12, byte);
    Put<uint8_t>(stream, Gang34, byte);
    Put<uint8_t>(stream, ViewExpanded, byte);
    host.stream = stream;
    effect->LoadSettings();
    EXPECT_FALSE(effect->gang12) << int{byte};
    EXPECT_FALSE(effect->gang34);
    EXPECT_FALSE(effect->propDialog.viewExpanded);
    // The odd byte is not carried through: what comes back is a plain 0.
    effect->SaveSettings();
    EXPECT_EQ(host.stream[Gang12], 0) << int{byte};
    EXPECT_EQ(host.stream[Gang34], 0);
    EXPECT_EQ(host.stream[ViewExpanded], 0);
  }
}

// Streams cut at every offset, in both forms: an item is loaded exactly
// when all its bytes were delivered, and every other field keeps the
// instance's value. A path length without its block keeps coeffPath.
class CutStreams : public ::testing::TestWithParam<bool> {};

TEST_P(CutStreams, ChangeExactlyTheItemsDeliveredWhole) {
  const bool typedRate = GetParam();
  FakeHost host;
  const auto effect = host.Load();
  PropDialog& dialog = effect->propDialog;
  // Both f1 lie above half of either rate, so no mix of the two
  // specifications validates: every design of the loads stops at validation
  // and the many loads stay quick.
  FilterSpec kept = effect->spec;  // host rate 48000, Butterworth low-pass
  kept.f1 = 30000.0;
  kept.f2 = 31000.0;
  const std::string keptPath = "/b/kept/coefficients.txt";

  // The stream: every field different from the instance's.
  dialog.hostRateBox.SetCheck(typedRate ? BST_UNCHECKED : BST_CHECKED);
  dialog.bypassBox.SetCheck(BST_CHECKED);
  dialog.saveBox.SetCheck(BST_CHECKED);
  const FilterSpec stored{.fs = 44100.0,
                          .family = 15,
                          .responseType = 1,
                          .f1 = 25000.0,
                          .f3 = 27000.0,
                          .f2 = 26000.0,
                          .f4 = 28000.0,
                          .apass = 0.5,
                          .astop = 60.0,
                          .orderSetting = 7};
  effect->spec = stored;
  effect->gang12 = effect->gang34 = true;
  dialog.viewExpanded = true;
  effect->coeffPath = "/a/stream/path.txt";
  effect->SaveSettings();
  const std::vector<uint8_t> full = host.stream;
  ASSERT_EQ(full.size(), typedRate ? kSettingsBytesWithRate : kSettingsBytesWithoutRate);

  using namespace SettingsOffset;
  // Offsets for the form under test; the items up to the host-rate state sit at the same place in
  // both.
  const size_t save = AfterRate(SaveState, typedRate), length = AfterRate(PathLength, typedRate),
               block = AfterRate(PathBlock, typedRate);
  const HWND window = dialog.GetSafeHwnd();
  // Runs from an empty stream to the complete one, both included, so each item is tried just short
  // of its last byte and with it.
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    // The instance's state before each load.
    effect->spec = kept;
    // The controls and fields are put back to the opposite of the stream's values; otherwise an
    // item loaded in an earlier round would look like one delivered in this round.
    dialog.bypassBox.SetCheck(BST_UNCHECKED);
    effect->SetProcessingMode(kProcessingFilter);
    dialog.hostRateBox.SetCheck(BST_CHECKED);
    dialog.gang12Box.SetCheck(BST_UNCHECKED);
    dialog.gang34Box.SetCheck(BST_UNCHECKED);
    dialog.saveBox.SetCheck(BST_UNCHECKED);
    effect->gang12 = effect->gang34 = false;
    dialog.viewExpanded = false;
    effect->coeffPath = keptPath;
    const int widthBefore = Width(window);

    host.stream.assign(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    effect->LoadSettings();

    // An item counts as delivered when its last byte lies before the cut. f1 takes offsets 4 to
    // 11, so it is kept at a cut of 11 and loaded at 12.
    const auto has = [cut](size_t offset, size_t bytes) { return offset + bytes <= cut; };
    const auto pick = [&](size_t offset, size_t bytes, auto storedValue, auto keptValue) {
      return has(offset, bytes) ? storedValue : keptValue;
    };
    using namespace SettingsItemBytes;
    const FilterSpec& s = effect->spec;
    SCOPED_TRACE("cut at " + std::to_string(cut));
    EXPECT_EQ(effect->ProcessingMode(), pick(Bypass, State, kProcessingBypass, kProcessingFilter));
    EXPECT_EQ(Checked(window, IDC_BYPASS), pick(Bypass, State, BST_CHECKED, BST_UNCHECKED));
    EXPECT_EQ(s.f1, pick(F1, Edge, stored.f1, kept.f1));
    EXPECT_EQ(s.f2, pick(F2, Edge, stored.f2, kept.f2));
    EXPECT_EQ(s.f3, pick(F3, Edge, stored.f3, kept.f3));
    EXPECT_EQ(s.f4, pick(F4, Edge, stored.f4, kept.f4));
    EXPECT_EQ(s.apass, pick(Apass, Edge, stored.apass, kept.apass));
    EXPECT_EQ(s.astop, pick(Astop, Edge, stored.astop, kept.astop));
    EXPECT_EQ(s.family, pick(Family, Code, stored.family, kept.family));
    EXPECT_EQ(s.responseType, pick(ResponseType, Code, stored.responseType, kept.responseType));
    // The stream holds "on" and the instance "off", so the flag's expected value is simply whether
    // its byte arrived.
    EXPECT_EQ(effect->gang12, has(Gang12, Flag));
    EXPECT_EQ(effect->gang34, has(Gang34, Flag));
    EXPECT_EQ(dialog.viewExpanded, has(ViewExpanded, Flag));
    EXPECT_EQ(Checked(window, IDC_GANG12), pick(Gang12, Flag, BST_CHECKED, BST_UNCHECKED));
    EXPECT_EQ(Checked(window, IDC_GANG34), pick(Gang34, Flag, BST_CHECKED, BST_UNCHECKED));
    EXPECT_EQ(Width(window) - widthBefore, pick(ViewExpanded, Flag, 330, 0));
    EXPECT_EQ(s.orderSetting, pick(OrderSetting, Code, stored.orderSetting, kept.orderSetting));
    // A host-rate state of 0 occurs in the typed form alone; in the other form the stored 1 leaves
    // the box checked, as it was.
    const bool rateTyped = typedRate && has(HostRate, State);
    EXPECT_EQ(Checked(window, IDC_HOSTRATE), rateTyped ? BST_UNCHECKED : BST_CHECKED);
    // The state and the rate are separate items: at a cut of 79 the box is already unchecked, but
    // the rate ends at 83, so the old one stays.
    EXPECT_EQ(s.fs, rateTyped && has(Fs, Edge) ? stored.fs : kept.fs);
    EXPECT_EQ(Checked(window, IDC_SAVECOEFFS), pick(save, State, BST_CHECKED, BST_UNCHECKED));
    // The path needs both its length and the full block. As the block ends the stream, the last
    // cut, 1107 or 1115, is the first to change it.
    EXPECT_EQ(effect->coeffPath,
              has(length, Code) && has(block, kPathBlockBytes) ? "/a/stream/path.txt" : keptPath);
    // Without this, each load that delivers the flag would add another 330 pixels, over more than
    // a thousand rounds.
    dialog.WidenBy(widthBefore - Width(window));  // back to the width before the load
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, CutStreams, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TypedRate" : "HostRate"; });

// The module and the host kit walk the same item list: the stream the
// module saves decodes into the values it was saved from (every item a
// value of its own, so two items that traded places would show), encodes
// back byte for byte, and a fresh instance that loads it saves it again
// byte for byte.
class ByteForByte : public ::testing::TestWithParam<bool> {};

TEST_P(ByteForByte, TheModuleAndTheHostKitAgreeOnEveryByte) {
  const bool typedRate = GetParam();
  FakeHost host;
  std::vector<uint8_t> saved;
  {
    const auto effect = host.Load();
    effect->propDialog.bypassBox.SetCheck(BST_CHECKED);
    effect->propDialog.hostRateBox.SetCheck(typedRate ? BST_UNCHECKED : BST_CHECKED);
    effect->propDialog.saveBox.SetCheck(BST_CHECKED);
    effect->spec = FilterSpec{.fs = 32000.5,
                              .family = 14,
                              .responseType = 2,
                              .f1 = 111.5,
                              .f3 = 333.125,
                              .f2 = 222.25,
                              .f4 = 444.0625,
                              .apass = 0.75,
                              .astop = 66.5,
                              .orderSetting = 9};
    // gang12 is left off, so decoding must give 0 and then 1; two flags that traded places would
    // give 1 and 0.
    effect->gang34 = true;
    effect->propDialog.viewExpanded = true;
    effect->coeffPath = "/no such folder/coefficients.txt";
    effect->SaveSettings();
    saved = host.stream;
  }
  ASSERT_EQ(saved.size(), typedRate ? kSettingsBytesWithRate : kSettingsBytesWithoutRate);

  std::string error;
  const auto decoded = DecodeSettingsRecord(saved, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->bypass, 1);
  EXPECT_EQ(decoded->f1, 111.5);
  EXPECT_EQ(decoded->f2, 222.25);
  EXPECT_EQ(decoded->f3, 333.125);
  EXPECT_EQ(decoded->f4, 444.0625);
  EXPECT_EQ(decoded->apass, 0.75);
  EXPECT_EQ(decoded->astop, 66.5);
  EXPECT_EQ(decoded->family, 14);
  EXPECT_EQ(decoded->responseType, 2);
  EXPECT_EQ(decoded->hostWord, 77);  // the fifth word of the record the host filled
  EXPECT_EQ(decoded->gang12, 0);
  EXPECT_EQ(decoded->gang34, 1);
  EXPECT_EQ(decoded->viewExpanded, 1);
  EXPECT_EQ(decoded->orderSetting, 9);
  EXPECT_EQ(decoded->hostRate, typedRate ? 0 : 1);
  // The form without a rate has nothing to decode here, and the record then reports 0.
  EXPECT_EQ(decoded->fs, typedRate ? 32000.5 : 0.0);
  EXPECT_EQ(decoded->saveCoeffs, 1);
  EXPECT_EQ(decoded->PathText(), "/no such folder/coefficients.txt");
  // Encoding takes its form from the decoded host-rate state, so the result matches in length as
  // well as in content.
  EXPECT_EQ(EncodeSettingsRecord(*decoded), saved);

  const auto fresh = host.Load();
  host.stream = saved;
  fresh->LoadSettings();
  // Emptied so that the last comparison cannot succeed on the bytes put there for the load; they
  // must come from the save.
  host.stream.clear();
  fresh->SaveSettings();
  EXPECT_EQ(host.stream, saved);
}

INSTANTIATE_TEST_SUITE_P(Forms, ByteForByte, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TypedRate" : "HostRate"; });

}  // namespace
