/*
 * Checks the byte layout of a settings record by encoding, altering and decoding it. The stream
 * has two lengths, chosen by hostRate: 1107 bytes when it is 1, and 1115 when it is 0, because the
 * typed rate fs then adds an 8-byte double. Items behind the rate therefore lie 8 bytes later in
 * the long form. The strict decoder refuses a length that contradicts hostRate and puts the reason
 * in a string, while DecodeLeadingItems takes what it can.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "hostkit/SettingsRecord.h"

namespace {

// Copies the bytes because an item may lie at an unaligned offset, where reading through a cast
// pointer would be undefined. Nothing checks the range, so the caller makes sure that offset +
// sizeof(T) fits.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

SettingsRecord TypedRateRecord() {
  SettingsRecord record;
  record.bypass = 1;
  record.f1 = 100, record.f2 = 200, record.f3 = 300, record.f4 = 400, record.apass = 0.5, record.astop = 70;
  record.family = 15;
  record.responseType = 2;
  record.hostWord = 9;
  record.gang12 = 1, record.gang34 = 0, record.viewExpanded = 1;
  record.orderSetting = 6;
  // 0 means a typed rate, so fs is encoded. A test that sets this to 1 gets the short stream, and
  // the 96000 is not stored.
  record.hostRate = 0;
  record.fs = 96000;
  record.saveCoeffs = 1;
  record.SetPath("/tmp/c.txt");
  return record;
}

TEST(SettingsRecord, EveryItemLiesAtItsOffset) {
  const std::vector<uint8_t> bytes = EncodeSettingsRecord(TypedRateRecord());
  // Stops the test here on a wrong size, before the reads below could run past the end.
  ASSERT_EQ(bytes.size(), 1115u);
  EXPECT_EQ(At<int32_t>(bytes, SettingsOffset::Bypass), 1);
  EXPECT_EQ(At<double>(bytes, SettingsOffset::F1), 100);
  EXPECT_EQ(At<double>(bytes, SettingsOffset::F4), 400);
  EXPECT_EQ(At<double>(bytes, SettingsOffset::Astop), 70);
  EXPECT_EQ(At<int32_t>(bytes, SettingsOffset::Family), 15);
  EXPECT_EQ(At<int32_t>(bytes, SettingsOffset::HostWord), 9);
  EXPECT_EQ(bytes[SettingsOffset::Gang12], 1);
  EXPECT_EQ(bytes[SettingsOffset::ViewExpanded], 1);
  EXPECT_EQ(At<int32_t>(bytes, SettingsOffset::OrderSetting), 6);
  EXPECT_EQ(At<double>(bytes, SettingsOffset::Fs), 96000);
  EXPECT_EQ(At<int32_t>(bytes, SettingsOffset::AfterRate(SettingsOffset::SaveState, true)), 1);
  // The text "/tmp/c.txt" has 10 characters; the comparison below takes 11 bytes to include the
  // terminating zero.
  EXPECT_EQ(At<int32_t>(bytes, SettingsOffset::AfterRate(SettingsOffset::PathLength, true)), 10);
  EXPECT_EQ(std::memcmp(bytes.data() + SettingsOffset::AfterRate(SettingsOffset::PathBlock, true),
                        "/tmp/c.txt", 11),
            0);
}

TEST(SettingsRecord, AStreamWithoutFsDecodesAndEncodesByteForByte) {
  SettingsRecord record = TypedRateRecord();
  record.hostRate = 1;
  std::vector<uint8_t> bytes = EncodeSettingsRecord(record);
  ASSERT_EQ(bytes.size(), 1107u);
  bytes[SettingsOffset::PathBlock + 1020] = 'x';  // bytes past the path text survive too
  std::string error;
  const auto decoded = DecodeSettingsRecord(bytes, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->PathText(), "/tmp/c.txt");
  EXPECT_EQ(EncodeSettingsRecord(*decoded), bytes);
}

struct Refusal {
  const char* name;
  size_t size;
  int32_t hostRate;
  const char* error;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class SettingsRecordRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(SettingsRecordRefuses, WithItsReason) {
  SettingsRecord record;
  record.hostRate = GetParam().hostRate;
  std::vector<uint8_t> bytes = EncodeSettingsRecord(record);
  // Sets the length independently of hostRate, which the encoder would never do: a record with
  // hostRate 0 encodes to 1115 bytes and is cut to 1107, one with hostRate 1 grows from 1107 to
  // 1115 with zeros.
  bytes.resize(GetParam().size);
  // The empty case has no byte to write to.
  if (bytes.size() > SettingsOffset::HostRate)
    std::memcpy(&bytes[SettingsOffset::HostRate], &GetParam().hostRate, 4);
  std::string error;
  EXPECT_FALSE(DecodeSettingsRecord(bytes, error, "preset"));
  EXPECT_EQ(error, GetParam().error);
}

// The first two cases have a wrong length; the last two have a permitted length that disagrees
// with hostRate. The names become part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRecordRefuses,
    testing::Values(
        Refusal{"OneByteShort", 1106, 1, "a preset holds 1107 or 1115 bytes; this one holds 1106"},
        Refusal{"Empty", 0, 1, "a preset holds 1107 or 1115 bytes; this one holds 0"},
        Refusal{"TypedRateWithoutFs", 1107, 0, "the preset says the rate was typed but holds no rate"},
        Refusal{"HostRateWithFs", 1115, 1, "the preset holds a rate but says the host's rate is used"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(SettingsRecord, PathTextEndsAtTheLengthOrTheFirstZero) {
  SettingsRecord record;
  record.SetPath("abcdef");
  record.pathLength = 3;
  EXPECT_EQ(record.PathText(), "abc");
  // A length beyond the block is harmless here because the zero at index 4 ends the text first; a
  // negative length gives empty text.
  record.pathLength = 5000;
  record.path[4] = '\0';
  EXPECT_EQ(record.PathText(), "abcd");
  record.pathLength = -1;
  EXPECT_EQ(record.PathText(), "");
}

TEST(SettingsRecord, SetPathKeepsATerminatingZero) {
  SettingsRecord record;
  record.SetPath(std::string(2000, 'p'));
  // The block keeps its last byte for the zero, so 2000 characters are cut to 1023.
  EXPECT_EQ(record.pathLength, 1023);
  EXPECT_EQ(record.path.back(), '\0');
}

}  // namespace

namespace {

// The leading items come out of any stream long enough to hold them, even
// one DecodeSettingsRecord refuses; a short stream leaves the rest default.
TEST(SettingsRecord, LeadingItemsAreReadWithoutChecks) {
  SettingsRecord record = TypedRateRecord();
  std::vector<uint8_t> bytes = EncodeSettingsRecord(record);
  bytes.resize(kSettingsBytesWithoutRate);  // says typed rate, holds none
  std::string error;
  ASSERT_FALSE(DecodeSettingsRecord(bytes, error));
  // Only the tail of the path block was cut, so the 96000 still lies in the stream; fs stays 0
  // because it is not among the leading items.
  const SettingsRecord leading = DecodeLeadingItems(bytes);
  EXPECT_EQ(leading.f4, 400);
  EXPECT_EQ(leading.family, 15);
  EXPECT_EQ(leading.hostRate, 0);
  EXPECT_EQ(leading.fs, 0);
  // Ends the stream just before the family: astop is still whole and reads 70, while family keeps
  // its default.
  bytes.resize(SettingsOffset::Family);
  const SettingsRecord cut = DecodeLeadingItems(bytes);
  EXPECT_EQ(cut.astop, 70);
  EXPECT_EQ(cut.family, SettingsRecord{}.family);
}

}  // namespace
