// tarvex-host response: the realised filter's response as a report figure
// (PNG or SVG) or a table (CSV). The module designs the specification as in
// `design`, and its status and order head the figure; the curves come from
// the design library, which runs the same engine.
#include <CLI/CLI.hpp>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/cli/EdgeRoles.h"
#include "host/effect/LibraryFilterSpec.h"
#include "host/cli/LowerCase.h"
#include "host/effect/ModuleDesign.h"
#include "host/batch/OutputFile.h"
#include "host/report/ResponseFigure.h"
#include "host/report/ResponseTable.h"
#include "host/cli/SpecOptions.h"

namespace {

struct ResponseOptions {
  std::string out;
  // Read for the CSV table only; the PNG and SVG drawings do not take it.
  size_t points = 2000;
  SpecOptions spec;
  std::string axis = "log";
  std::string span;  // "F1:F2" in Hz, empty for the default span
};

enum class OutputKind { Png, Svg, Csv, Unknown };

// The extension alone decides, in lower case, so "plot.PNG" counts as Png. A name without one is
// Unknown, which RunResponse refuses.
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
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Empty when Cairo fails. A surface that could not be created needs no check of its own: Cairo
// keeps the error in the object, and the write at the end returns it.
std::optional<std::vector<uint8_t>> RenderPng(const ResponseFigure& figure) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kFigureWidth),
                                                        static_cast<int>(kFigureHeight));
  cairo_t* cr = cairo_create(surface);
  DrawResponseFigure(cr, figure);
  cairo_destroy(cr);
  std::vector<uint8_t> bytes;
  const bool ok = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> RenderSvg(const ResponseFigure& figure) {
  // The surface keeps this address as its stream closure, so the vector must outlive it.
  std::vector<uint8_t> bytes;
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(AppendBytes, &bytes, kFigureWidth, kFigureHeight);
  // Sized in user units (pixels), as the PNG is, not in Cairo's default points.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
  cairo_t* cr = cairo_create(surface);
  DrawResponseFigure(cr, figure);
  cairo_destroy(cr);
  // Finishing sends what is left of the document through AppendBytes, so the bytes are complete
  // only after this call. The status is read afterwards to include errors from that last output,
  // and before the surface is released.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return bytes;
}

std::vector<uint8_t> RenderCsv(const ResponseFigure& figure, size_t points) {
  // Limits and spacing both come from the figure, so the table follows the same --axis and --span
  // as a drawing would.
  const FrequencySpan span = FigureSpan(figure);
  const std::string text = ResponseCsv(TabulateResponse(
      figure.filter, ResponseGrid(figure.spec, span.low, span.high, points, span.logarithmic)));
  return {text.begin(), text.end()};
}

int Fail(const std::string& message, int code) {
  PrintError(message);
  return code;
}

// --span F1:F2 within 0 .. fs/2 (F1 above 0 on a logarithmic axis), F1 < F2.
// Sets the figure's span and returns "", or returns what is wrong.
std::string ReadSpan(const std::string& text, ResponseFigure& figure) {
  if (text.empty()) return "";
  const size_t colon = text.find(':');
  char* end = nullptr;
  const double low = std::strtod(text.c_str(), &end);
  // The number must end exactly at the colon: in "15000:22050" parsing stops at index 5, where the
  // colon is, while "15k:22050" stops at the "k" and is refused.
  const bool lowRead = colon != std::string::npos && end == text.c_str() + colon;
  const char* highText = lowRead ? text.c_str() + colon + 1 : "";
  const double high = std::strtod(highText, &end);
  // The test for a first character refuses "15000:", where strtod reads nothing and its end
  // pointer already rests on the terminator.
  const bool highRead = lowRead && *highText != '\0' && *end == '\0';
  const double nyquist = figure.spec.sampleRate / 2.0;
  // strtod also accepts "inf" and "nan", so finiteness is tested separately.
  if (!highRead || !std::isfinite(low) || !std::isfinite(high))
    return "--span " + text + ": expected F1:F2 in Hz, e.g. --span 15000:22050";
  // The upper limit is inclusive: at a rate of 44100 Hz half the rate is 22050, and 15000:22050
  // passes.
  if (!(low >= 0.0) || !(high > low) || high > nyquist)
    return "--span " + text + ": needs 0 <= F1 < F2 <= fs/2 = " + std::to_string(nyquist) + " Hz";
  if (!figure.linearAxis && !(low > 0.0)) return "--span " + text + ": a logarithmic axis needs F1 > 0";
  figure.spanLow = low;
  figure.spanHigh = high;
  return "";
}

int RunResponse(const CommonOptions& common, const ResponseOptions& options) {
  const OutputKind kind = KindOf(options.out);
  // A wrong extension is refused before the module is loaded or anything is designed.
  if (kind == OutputKind::Unknown)
    return Fail(options.out + ": the output must end in .png, .svg or .csv", ExitStatus::kUsage);

  const ModuleLibrary module(common.modulePath);
  RequireLoaded(module);
  HostedEffect effect(module, common.host);
  const Preset preset = ResolvePreset(options.spec, effect);
  const ModuleDesign design = DesignInModule(effect, preset);
  if (!ReportHostErrors(effect)) return ExitStatus::kHostProtocol;
  ResponseFigure figure;
  figure.spec = LibraryFilterSpec(preset, common.host);
  figure.filter = virelance::Design(figure.spec);
  // The figure joins the module's status with the library's curves, so it is built only when both
  // designs of the same preset agree.
  if (!AgreesWithModule(design, figure.filter)) return ExitStatus::kHostProtocol;
  figure.status = design.status;
  figure.order = figure.filter.order;
  figure.linearAxis = options.axis == "linear";
  // ReadSpan checks against the sample rate and the axis kind, so both must be set in the figure
  // before this call.
  if (const std::string wrong = ReadSpan(options.span, figure); !wrong.empty())
    return Fail(wrong, ExitStatus::kUsage);
  const bool designed = figure.filter.status == virelance::Status::Ok;
  // A refused design still gives a PNG or SVG, which carries this reason; a CSV table has nothing
  // to hold and ends with an error below.
  if (!designed)
    figure.reason = DesignRefusal(design.status, preset, figure.spec.sampleRate, figure.filter.reason.text);
  if (kind == OutputKind::Csv && !designed)
    return Fail("no filter to tabulate: " + design.status + ": " + figure.filter.reason.text,
                ExitStatus::kDesignRefused);

  // Unknown has already returned, so the last branch is CSV. Its plain vector converts to a filled
  // optional, which leaves only the two drawings able to fail here.
  const auto bytes = kind == OutputKind::Png   ? RenderPng(figure)
                     : kind == OutputKind::Svg ? RenderSvg(figure)
                                               : RenderCsv(figure, options.points);
  if (!bytes) return Fail(options.out + ": cannot render the figure", ExitStatus::kFailure);
  WriteWholeFile(options.out, *bytes);
  // After a refused design the drawing is on disk but the exit status is not kOk, so a caller must
  // test the status, not whether the file exists.
  return designed ? ExitStatus::kOk : ExitStatus::kDesignRefused;
}

}  // namespace

Command AddResponseCommand(CLI::App& app, CommonOptions& common) {
  // The parser writes into these fields after this function has returned. The callback's copy of
  // the pointer keeps them alive until then; `common` is held by reference and must outlive the
  // command.
  auto options = std::make_shared<ResponseOptions>();
  CLI::App* command = app.add_subcommand(
      kResponseCommand, "Plot the designed filter's response (PNG, SVG) or tabulate it (CSV)");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_option("--out", options->out, "Output file: FILE.png, FILE.svg or FILE.csv")->required();
  command
      ->add_option("--points", options->points,
                   "Frequencies in the CSV table, spaced as the axis is, over its span (by default from 10 "
                   "Hz, or half "
                   "the lowest edge when lower, to fs/2)")
      ->check(CLI::Range(2, 1000000))
      ->capture_default_str();
  command->add_option("--axis", options->axis, "Frequency axis: log, or linear (from 0 Hz by default)")
      ->check(CLI::IsMember({"log", "linear"}))
      ->capture_default_str();
  // Stored as plain text here, because its limit depends on the sample rate, known only once
  // RunResponse has resolved the preset.
  command->add_option("--span", options->span,
                      "Frequency span F1:F2 in Hz, e.g. 15000:22050 (default: the whole band)");
  return {command, [&common, options] { return RunResponse(common, *options); }};
}
