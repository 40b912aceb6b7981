#pragma once
// A preset (.vrl) as an LV2 preset of the Virelance plugins, mono and
// stereo: the ports its settings stream carries (family, response type, the
// four edges, the two levels, bypass as the enabled port) in the Turtle a
// host loads. The typed rate, the gang and view flags, the order setting and
// the coefficient file have no port.
#include <optional>
#include <string>
#include <vector>

#include "host/presets/Preset.h"

struct Lv2PortValue {
  const char* symbol;
  float value;  // what the control port receives: the float nearest the item
};

// The port values, in port order, or nothing with the reason in `error`
// (a family or response-type code that names none, an edge or level that
// is not a finite float).
std::optional<std::vector<Lv2PortValue>> Lv2PortValues(const Preset& preset, std::string& error);

struct Lv2PresetName {
  std::string uri;    // an absolute IRI, such as urn:my:bright-bandpass
  std::string label;  // what a host's preset menu shows
};

// Empty when the name can be written, else the reason.
std::string CheckLv2PresetName(const Lv2PresetName& name);

// The preset's description: a Turtle document of its own.
std::string Lv2PresetTurtle(const Lv2PresetName& name, const std::vector<Lv2PortValue>& values);

// The lines a bundle's manifest.ttl needs for the preset, described in the
// file `fileName` beside it. Written with whole IRIs, without prefixes, so
// entries can be appended to one manifest.
std::string Lv2ManifestEntry(const Lv2PresetName& name, const std::string& fileName);
