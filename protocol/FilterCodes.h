#pragma once
// Family and response-type codes, as the dialog's lists, the settings stream
// and the design router use them, and one table per kind that says
// everything else the module and its hosts call them: the command line's
// names, the lists' texts, the LV2 ports' values, the chooser's button and
// picture. Every place that lists families or response types iterates
// kAllFamilies or kAllTypes, so a new one is a constant and a row here.
// Facts of the protocol between the module and every host; no dependencies.
//
// The build reads the rows of both tables (cmake/FilterTable.cmake writes
// the LV2 ports' scale points from them): keep each row on one line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace FamilyCode {
constexpr int32_t Butterworth = 12;
constexpr int32_t Chebyshev1 = 13;
constexpr int32_t Chebyshev2 = 14;
constexpr int32_t Elliptic = 15;
}  // namespace FamilyCode

namespace ResponseCode {
constexpr int32_t BandPass = 1;
constexpr int32_t BandStop = 2;
constexpr int32_t HighPass = 3;
constexpr int32_t LowPass = 4;
}  // namespace ResponseCode

struct FamilyEntry {
  int32_t code;
  const char* commandName;  // tarvex-host --family, the Python package
  const char* displayName;  // the dialog's list, the chooser's button, the LV2 scale point
  int32_t portValue;        // the LV2 enumeration port's value
  const char* otherName;    // one more name the Python package takes (scipy's, or the spelt-out one)
  int32_t chooserButton;    // the chooser's radio button
  int16_t chooserWidth;     // its width in dialog units
  int32_t picture;          // the chooser's bitmap resource
};

struct ResponseTypeEntry {
  int32_t code;
  const char* commandName;  // tarvex-host --type, the Python package
  const char* displayName;  // the dialog's list, the LV2 scale point
  int32_t portValue;        // the LV2 enumeration port's value
  const char* prose;        // how titles and descriptions say it: "low-pass"
  bool usesFourEdges;       // f1 to f4 (else f1 and f2 only)
};

// In code order. The dialog's lists sort their texts and find an entry by
// its code, so a row's place says nothing of its list position.
inline constexpr auto kAllFamilies = std::to_array<FamilyEntry>({
    {FamilyCode::Butterworth, "butterworth", "Butterworth", 0, "butter", 1018, 51, 1001},
    {FamilyCode::Chebyshev1, "cheby1", "Chebyshev I", 1, "chebyshev1", 1019, 54, 1003},
    {FamilyCode::Chebyshev2, "cheby2", "Chebyshev II", 2, "chebyshev2", 1020, 56, 1004},
    {FamilyCode::Elliptic, "elliptic", "Elliptic", 3, "ellip", 1021, 56, 1002},
});

inline constexpr auto kAllTypes = std::to_array<ResponseTypeEntry>({
    {ResponseCode::BandPass, "bandpass", "BandPass", 2, "band-pass", true},
    {ResponseCode::BandStop, "bandstop", "BandStop", 3, "band-stop", true},
    {ResponseCode::HighPass, "highpass", "HighPass", 1, "high-pass", false},
    {ResponseCode::LowPass, "lowpass", "LowPass", 0, "low-pass", false},
});

namespace FamilyCode {
constexpr int32_t First = kAllFamilies.front().code;
constexpr int32_t Count = static_cast<int32_t>(kAllFamilies.size());
}  // namespace FamilyCode

namespace ResponseCode {
constexpr int32_t First = kAllTypes.front().code;
constexpr int32_t Count = static_cast<int32_t>(kAllTypes.size());
}  // namespace ResponseCode

namespace filter_table {

// Codes run on from First without a gap (the design router indexes its
// routines by code - First), and the LV2 ports take each value 0 to
// Count - 1 once.
template <typename Entry, size_t N>
constexpr bool WellFormed(const std::array<Entry, N>& table) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i].code != table[0].code + static_cast<int32_t>(i)) return false;
    size_t holders = 0;
    for (const Entry& e : table) holders += e.portValue == static_cast<int32_t>(i) ? 1 : 0;
    if (holders != 1) return false;
  }
  return true;
}

}  // namespace filter_table

static_assert(filter_table::WellFormed(kAllFamilies) && filter_table::WellFormed(kAllTypes));

// The row of a code, or null for a code outside the table.
template <typename Entry, size_t N>
constexpr const Entry* FindCode(const std::array<Entry, N>& table, int32_t code) {
  for (const Entry& e : table)
    if (e.code == code) return &e;
  return nullptr;
}

// The row of a command-line name, or null.
template <typename Entry, size_t N>
constexpr const Entry* FindCommandName(const std::array<Entry, N>& table, std::string_view name) {
  for (const Entry& e : table)
    if (name == e.commandName) return &e;
  return nullptr;
}

// A code's port value, or -1 for a code outside the table.
template <typename Entry, size_t N>
constexpr int32_t PortValueOf(const std::array<Entry, N>& table, int32_t code) {
  const Entry* entry = FindCode(table, code);
  return entry != nullptr ? entry->portValue : -1;
}

// The rows in the order of their port values, which is the order the LV2
// ports and the command line's choices name them (LowPass first).
template <typename Entry, size_t N>
constexpr std::array<Entry, N> InPortOrder(const std::array<Entry, N>& table) {
  std::array<Entry, N> ordered{};
  for (const Entry& e : table) ordered[static_cast<size_t>(e.portValue)] = e;
  return ordered;
}

// The codes of a table, in its order.
template <typename Entry, size_t N>
constexpr std::array<int32_t, N> CodesOf(const std::array<Entry, N>& table) {
  std::array<int32_t, N> codes{};
  for (size_t i = 0; i < N; ++i) codes[i] = table[i].code;
  return codes;
}

inline constexpr auto kFamilyCodes = CodesOf(kAllFamilies);
inline constexpr auto kResponseCodes = CodesOf(kAllTypes);

constexpr bool IsKnownFamily(int32_t code) { return FindCode(kAllFamilies, code) != nullptr; }
constexpr bool IsKnownResponseType(int32_t code) { return FindCode(kAllTypes, code) != nullptr; }

// BandPass and BandStop use all four edges; LowPass and HighPass f1 and f2.
constexpr bool UsesFourEdges(int32_t responseType) {
  const ResponseTypeEntry* entry = FindCode(kAllTypes, responseType);
  return entry != nullptr && entry->usesFourEdges;
}

// The family list's text for a code, or "unknown".
constexpr const char* FamilyName(int32_t code) {
  const FamilyEntry* entry = FindCode(kAllFamilies, code);
  return entry != nullptr ? entry->displayName : "unknown";
}

// The response list's text for a code, or "unknown".
constexpr const char* ResponseTypeName(int32_t code) {
  const ResponseTypeEntry* entry = FindCode(kAllTypes, code);
  return entry != nullptr ? entry->displayName : "unknown";
}
