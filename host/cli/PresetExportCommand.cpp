// tarvex-host preset export-lv2 FILE.vrl --uri URI --label LABEL [--out PATH]:
// a preset file as an LV2 preset of the Virelance plugins. PATH is the
// preset's Turtle file (default: FILE with the extension .ttl), or, when it
// ends in .lv2, a bundle folder that gets the preset's file and its entry in
// the bundle's manifest.ttl, ready for ~/.lv2 or LV2_PATH.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/presets/Lv2Preset.h"

namespace {

namespace fs = std::filesystem;

struct ExportOptions {
  std::string file;
  Lv2PresetName name;
  std::string out;
};

int Fail(const std::string& message) {
  PrintError(message);
  return ExitStatus::kFailure;
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  return WriteFileBytes(path.string(), std::vector<uint8_t>(text.begin(), text.end()), error);
}

// A file name a relative IRI can hold as it is: the preset file's stem with
// anything but letters, digits, '.', '-' and '_' replaced by '_', never the
// bundle's manifest.
std::string TurtleFileName(const std::string& presetFile) {
  std::string stem = fs::path(presetFile).stem().string();
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  if (stem.empty() || stem == "manifest") stem += "preset";
  return stem + ".ttl";
}

bool IsBundlePath(const std::string& path) {
  fs::path p(path);
  if (!p.has_filename()) p = p.parent_path();  // a trailing slash
  return p.extension() == ".lv2";
}

// Adds the preset's entry to the bundle's manifest, unless it holds it.
bool AddManifestEntry(const fs::path& manifest, const std::string& entry, std::string& error) {
  std::string text;
  if (fs::exists(manifest)) {
    const std::vector<uint8_t> bytes = ReadFileBytes(manifest.string(), error);
    if (!error.empty()) return false;
    text.assign(bytes.begin(), bytes.end());
    if (text.find(entry) != std::string::npos) return true;
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += '\n';
  }
  return WriteText(manifest, text + entry, error);
}

int RunExport(const ExportOptions& options) {
  std::string error;
  const auto preset = ReadPresetFile(options.file, error);
  if (!preset) return Fail(options.file + ": " + error);
  const std::string nameError = CheckLv2PresetName(options.name);
  if (!nameError.empty()) return Fail(nameError);
  const auto values = Lv2PortValues(*preset, error);
  if (!values) return Fail(options.file + ": " + error + "; not exported");
  if (preset->StoresFs()) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", preset->fs);
    PrintNote(options.file + " was saved with a typed rate of " + rate +
              " Hz; the plugin designs for the host's rate, so the edges stay in hertz and the rate is not "
              "exported");
  }

  const std::string turtle = Lv2PresetTurtle(options.name, *values);
  if (IsBundlePath(options.out)) {
    const fs::path bundle(options.out);
    std::error_code made;
    fs::create_directories(bundle, made);
    if (made) return Fail("cannot make the folder " + bundle.string() + ": " + made.message());
    const std::string fileName = TurtleFileName(options.file);
    if (!WriteText(bundle / fileName, turtle, error) ||
        !AddManifestEntry(bundle / "manifest.ttl", Lv2ManifestEntry(options.name, fileName), error))
      return Fail(error);
    std::printf("%s: %s and manifest.ttl, preset <%s> \"%s\"\n", bundle.string().c_str(), fileName.c_str(),
                options.name.uri.c_str(), options.name.label.c_str());
    return ExitStatus::kOk;
  }
  const std::string out =
      options.out.empty() ? fs::path(options.file).replace_extension(".ttl").string() : options.out;
  if (!WriteText(out, turtle, error)) return Fail(error);
  std::printf("%s: preset <%s> \"%s\"\n", out.c_str(), options.name.uri.c_str(), options.name.label.c_str());
  return ExitStatus::kOk;
}

}  // namespace

Command AddPresetExportCommand(CLI::App& preset) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = preset.add_subcommand(
      "export-lv2", "Write a preset file as an LV2 preset of the Virelance plugins (mono and stereo)");
  command->add_option("FILE", options->file, "Preset file (.vrl) to read")->required();
  command->add_option("--uri", options->name.uri, "URI of the LV2 preset, such as urn:my:telephone")
      ->required();
  command->add_option("--label", options->name.label, "Name a host's preset menu shows")->required();
  command->add_option(
      "-o,--out", options->out,
      "Turtle file to write (default: FILE with the extension .ttl), or a bundle folder NAME.lv2 "
      "that gets the preset and its manifest entry");
  command->footer(
      "The preset sets family, type, f1 to f4, apass, astop and enabled (off when the preset was saved "
      "bypassed).\nExample: tarvex-host preset export-lv2 phone.vrl --uri urn:my:phone --label \"My "
      "telephone\" "
      "--out ~/.lv2/my-presets.lv2\n");
  return {command, [options] { return RunExport(*options); }};
}
