/*
 * Turns a decoded preset into the Turtle text an LV2 host loads, in separate steps. Lv2PortValues
 * converts the settings to control port values and CheckLv2PresetName vets the URI and label; each
 * gives a reason when it refuses. Lv2PresetTurtle and Lv2ManifestEntry then write the preset's
 * document and its manifest lines. The writers check nothing themselves and put the URI between
 * angle brackets as it stands, so both checks have to come first. Both use the same constant list
 * of plugins, which keeps the manifest and the document in agreement.
 */
#include "host/presets/Lv2Preset.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "lv2/PluginUris.h"
#include "lv2/PortTable.h"

namespace {

// The range is tested before the cast because converting a double beyond float's range is
// undefined. NaN, the infinities and a value such as 1e39 are refused, and `out` then keeps its
// old value.
bool ToPortFloat(double value, float& out) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

// The shortest decimal that reads back as the same float, always with a
// decimal point, so Turtle reads it as a decimal and hosts as a float.
std::string DecimalText(float value) {
  char text[64];
  // Fixed notation keeps out the exponent, which would make the number a Turtle double. The buffer
  // suffices: the largest float has 39 digits, and the smallest need about 50 characters. 20 comes
  // out as "20" and gets its ".0" below.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  std::string decimal(text, result.ptr);
  if (decimal.find('.') == std::string::npos) decimal += ".0";
  return decimal;
}

// Escapes the characters that would end or break a short Turtle literal, and tabs; other bytes,
// UTF-8 sequences among them, pass unchanged.
std::string TurtleString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

// The plugins a preset applies to, as Turtle objects.
const std::string kAppliesTo = "<" VIRELANCE_LV2_URI "> ,\n\t\t<" VIRELANCE_LV2_STEREO_URI ">";

// Turtle is UTF-8; a label in another encoding would make the file unreadable.
bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte or 0xF8 and above.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9 the length is 2 and the
    // mask 0x1F, leaving 3; the next byte adds 0x29, so the code is 0xE9.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::vector<Lv2PortValue>> Lv2PortValues(const Preset& preset, std::string& error) {
  // The enumeration ports' values of the codes.
  const int32_t family = PortValueOf(kAllFamilies, preset.family);
  const int32_t type = PortValueOf(kAllTypes, preset.responseType);
  // A negative port value means that the table has no entry for the code.
  if (family < 0) {
    error = "family code " + std::to_string(preset.family) + " names no family";
    return std::nullopt;
  }
  if (type < 0) {
    error = "response type code " + std::to_string(preset.responseType) + " names no response type";
    return std::nullopt;
  }
  std::vector<Lv2PortValue> values = {{ControlPortSymbol(Port::Family), static_cast<float>(family)},
                                      {ControlPortSymbol(Port::ResponseType), static_cast<float>(type)}};
  // This order is kept in the result, between the two enumerations and Enabled. One number that
  // does not fit refuses the whole preset.
  const std::pair<uint32_t, double> numbers[] = {{Port::F1, preset.f1},       {Port::F2, preset.f2},
                                                 {Port::F3, preset.f3},       {Port::F4, preset.f4},
                                                 {Port::Apass, preset.apass}, {Port::Astop, preset.astop}};
  for (const auto& [port, number] : numbers) {
    float value = 0.0f;
    if (!ToPortFloat(number, value)) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", number);
      error = std::string(ControlPortSymbol(port)) + " is " + text + ", which no control port can hold";
      return std::nullopt;
    }
    values.push_back({ControlPortSymbol(port), value});
  }
  // Bypass is on only when the box was checked (state 1), as the effect reads it.
  values.push_back({ControlPortSymbol(Port::Enabled), preset.bypass == 1 ? 0.0f : 1.0f});
  return values;
}

std::string CheckLv2PresetName(const Lv2PresetName& name) {
  // An absolute IRI: a scheme, a colon, and nothing a Turtle IRI may not hold.
  const std::string& uri = name.uri;
  const size_t colon = uri.find(':');
  // `colon > 0` is tested before uri[0] is read, so an empty URI or one that starts with a colon
  // fails first. In "urn:my:preset" the scheme is "urn".
  const bool scheme =
      colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(uri[0])) &&
      std::all_of(uri.begin(), uri.begin() + static_cast<long>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      });
  // The unsigned cast matters where char is signed: bytes from 0x80 up would otherwise be negative
  // and be refused as control characters.
  const bool clean = std::none_of(uri.begin(), uri.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 ||
           std::string_view("<>\"{}|^`\\").find(c) != std::string_view::npos;
  });
  // A bare "urn:" is refused too, as nothing follows its colon.
  if (!scheme || !clean || colon + 1 == uri.size())
    return "the URI \"" + uri +
           "\" is not an absolute IRI (such as urn:my:preset or http://example.org/preset)";
  if (name.label.empty()) return "the label is empty";
  if (!IsUtf8(name.label)) return "the label is not UTF-8 text";
  return {};
}

std::string Lv2PresetTurtle(const Lv2PresetName& name, const std::vector<Lv2PortValue>& values) {
  std::string text =
      "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
      "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
      "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";
  text += "<" + name.uri + ">\n\ta pset:Preset ;\n\tlv2:appliesTo " + kAppliesTo + " ;\n";
  text += "\trdfs:label " + TurtleString(name.label) + " ;\n\tlv2:port";
  // The ports form one comma-separated list of blank nodes, closed by the final period, so
  // `values` must not be empty.
  for (size_t i = 0; i < values.size(); ++i) {
    text += i == 0 ? " [\n" : " , [\n";
    text += "\t\tlv2:symbol \"" + std::string(values[i].symbol) + "\" ;\n";
    text += "\t\tpset:value " + DecimalText(values[i].value) + "\n\t]";
  }
  return text + " .\n";
}

// `fileName` becomes a relative IRI without any escaping, so it must hold no spaces or other
// characters that Turtle forbids there.
std::string Lv2ManifestEntry(const Lv2PresetName& name, const std::string& fileName) {
  return "<" + name.uri +
         ">\n"
         "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
         "\t<http://lv2plug.in/ns/lv2core#appliesTo> " +
         kAppliesTo +
         " ;\n"
         "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <" +
         fileName + "> .\n";
}
