// tarvex-host response: the realised filter's response as a report figure
// (PNG or SVG) or a table (CSV). The module designs the specification as in
// `design`, and its status and order head the figure; the curves come from
// the design library, which runs the same engine.
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/Diagnostics.h"
#include "host/LibraryFilterSpec.h"
#include "host/LowerCase.h"
#include "host/ModuleDesign.h"
#include "host/OutputFile.h"
#include "host/ResponseFigure.h"
#include "host/ResponseTable.h"
#include "host/SpecOptions.h"

namespace {

struct ResponseOptions {
  std::string out;
  size_t points = 2000;
  SpecOptions spec;
};

enum class OutputKind { Png, Svg, Csv, Unknown };

// Judges by the last extension alone, ignoring case: "plot.v2.SVG" is an SVG, and a name without
// an extension is Unknown.
OutputKind KindOf(const std::string& path) {
  const std::string ext = LowerCase(std::filesystem::path(path).extension().string());
  if (ext == ".png") return OutputKind::Png;
  if (ext == ".svg") return OutputKind::Svg;
  if (ext == ".csv") return OutputKind::Csv;
  return OutputKind::Unknown;
}

// Cairo hands a rendered stream over in pieces; they are kept in memory and
// written whole through an OutputFile, like every file the host writes.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  // Appends because Cairo may call this many times for one document; closure is the vector owned
  // by the render function.
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::optional<std::vector<uint8_t>> RenderPng(const ResponseFigure& figure) {
  // RGB24 has no alpha channel, so the PNG is opaque. Image surfaces take whole pixels, hence the
  // casts.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kFigureWidth),
                                                        static_cast<int>(kFigureHeight));
  cairo_t* cr = cairo_create(surface);
  DrawResponseFigure(cr, figure);
  cairo_destroy(cr);
  std::vector<uint8_t> bytes;
  // Drawing errors are not checked separately: Cairo keeps a surface's first error, and writing a
  // surface in an error state fails as well.
  const bool ok = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> RenderSvg(const ResponseFigure& figure) {
  // Must outlive the surface, which writes into it through AppendBytes until it is finished.
  std::vector<uint8_t> bytes;
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(AppendBytes, &bytes, kFigureWidth, kFigureHeight);
  // Sized in user units (pixels), as the PNG is, not in Cairo's default points.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
  cairo_t* cr = cairo_create(surface);
  DrawResponseFigure(cr, figure);
  cairo_destroy(cr);
  // Finishing sends the rest of the document to bytes. The status is read afterwards to include
  // errors from that last output, and before the destroy, which gives up the surface.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return bytes;
}

std::vector<uint8_t> RenderCsv(const ResponseFigure& figure, size_t points) {
  // The table ends at half the sample rate, for example 24000 Hz at 48000 Hz.
  const double low = LowestShownFrequency(figure.spec), high = figure.spec.sampleRate / 2.0;
  const std::string text =
      ResponseCsv(TabulateResponse(figure.filter, ResponseGrid(figure.spec, low, high, points)));
  return {text.begin(), text.end()};
}

// Returns the code it is given, so a caller can report and leave in a single return statement.
int Fail(const std::string& message, int code) {
  PrintError(message);
  return code;
}

int RunResponse(const CommonOptions& common, const ResponseOptions& options) {
  // Checked first, so an unusable output name is refused before the module is loaded or anything
  // is designed.
  const OutputKind kind = KindOf(options.out);
  if (kind == OutputKind::Unknown)
    return Fail(options.out + ": the output must end in .png, .svg or .csv", ExitStatus::kUsage);

  const LoadedModule module(common.modulePath);
  HostedEffect effect(module, common.host);
  const Preset preset = ResolvePreset(options.spec, effect);
  const ModuleDesign design = DesignInModule(effect, preset);
  // Host errors end the run before the module's result is compared or drawn.
  if (!ReportHostErrors(effect.Host())) return ExitStatus::kHostProtocol;
  ResponseFigure figure;
  // Built from the same preset and host options the module received; otherwise the comparison
  // below would set two different specifications against each other.
  figure.spec = LibraryFilterSpec(preset, common.host);
  figure.filter = virelance::Design(figure.spec);
  // The curves come from the library but the status shown comes from the module, so a disagreement
  // stops the run rather than mixing two designs in one figure.
  if (!AgreesWithModule(design, figure.filter)) return ExitStatus::kHostProtocol;
  figure.status = design.status;
  figure.order = figure.filter.order;
  const bool designed = figure.filter.status == virelance::Status::Ok;
  // A refused design can still be drawn as a figure with its status, but there is nothing to
  // tabulate, so CSV stops here without writing a file.
  if (kind == OutputKind::Csv && !designed)
    return Fail("no filter to tabulate: " + design.status + ": " + figure.filter.reason.text,
                ExitStatus::kDesignRefused);

  // The CSV branch returns a plain vector, which converts to a filled optional, so the failure
  // test below can only trigger for PNG and SVG. The point count affects the table alone.
  const auto bytes = kind == OutputKind::Png   ? RenderPng(figure)
                     : kind == OutputKind::Svg ? RenderSvg(figure)
                                               : RenderCsv(figure, options.points);
  if (!bytes) return Fail(options.out + ": cannot render the figure", ExitStatus::kFailure);
  WriteWholeFile(options.out, *bytes, effect.Folder());
  // A figure of a refused design has been written by now, yet the exit status still reports the
  // refusal, so scripts must not take the file's existence as success.
  return designed ? ExitStatus::kOk : ExitStatus::kDesignRefused;
}

}  // namespace

Command AddResponseCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<ResponseOptions>();
  CLI::App* command = app.add_subcommand(
      kResponseCommand, "Plot the designed filter's response (PNG, SVG) or tabulate it (CSV)");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_option("--out", options->out, "Output file: FILE.png, FILE.svg or FILE.csv")->required();
  command
      ->add_option(
          "--points", options->points,
          "Frequencies in the CSV table, log-spaced from 10 Hz (or fs/10000, or half the lowest edge, "
          "when lower) to fs/2")
      ->check(CLI::Range(2, 1000000))
      ->capture_default_str();
  // Parsing happens after this function returns, so the lambda shares ownership of the options the
  // parser writes to; common is only referenced and has to outlive the command.
  return {command, [&common, options] { return RunResponse(common, *options); }};
}
