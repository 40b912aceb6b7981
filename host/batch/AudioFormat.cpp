/*
 * Chooses the libsndfile format of an output file and tells how samples of a format are passed and
 * stored. A format is one int, with the container in the SF_FORMAT_TYPEMASK bits and the sample
 * format in the SF_FORMAT_SUBMASK bits, joined with |. ChooseOutputFormat takes the container from
 * a name or from the input, then has sf_format_check judge the combination. LayoutFor and
 * BytesPerSample look at the sample format bits alone.
 */
#include "host/batch/AudioFormat.h"

#include <fcntl.h>

#include <filesystem>
#include <initializer_list>

#include "host/cli/Diagnostics.h"
#include "host/cli/LowerCase.h"

namespace {

// Extensions libsndfile does not list under the name users know.
struct Alias {
  const char* extension;
  int container;
};
constexpr Alias kAliases[] = {{"ogg", SF_FORMAT_OGG},   {"opus", SF_FORMAT_OGG}, {"aif", SF_FORMAT_AIFF},
                              {"aifc", SF_FORMAT_AIFF}, {"mp3", SF_FORMAT_MPEG}, {"snd", SF_FORMAT_AU}};

// An unknown name gives 0, which sets no sample format bits; Writable then refuses the combination
// and ChooseOutputFormat throws.
int SubformatByName(const std::string& name) {
  if (name == "pcm16") return SF_FORMAT_PCM_16;
  if (name == "pcm24") return SF_FORMAT_PCM_24;
  if (name == "float") return SF_FORMAT_FLOAT;
  if (name == "double") return SF_FORMAT_DOUBLE;
  if (name == "u8") return SF_FORMAT_PCM_U8;
  if (name == "ulaw") return SF_FORMAT_ULAW;
  if (name == "alaw") return SF_FORMAT_ALAW;
  return 0;
}

// The check also weighs the input's channel count and rate, so a format can be fine for stereo and
// refused for more channels. It works on a copy, which leaves the input's own format untouched.
bool Writable(int format, const SF_INFO& input) {
  SF_INFO info = input;
  info.format = format;
  return sf_format_check(&info) != 0;
}

}  // namespace

int ContainerForName(const std::string& name, std::string& extension) {
  const std::string ext = LowerCase(std::filesystem::path(name).extension().string());
  // "Take.FLAC" gives ".flac" and then "flac"; a bare "FLAC" has no extension, so the whole name
  // is used in lower case.
  extension = ext.empty() ? LowerCase(name) : ext.substr(1);
  for (const Alias& alias : kAliases)
    if (extension == alias.extension) return alias.container;
  int count = 0;
  sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
  for (int i = 0; i < count; ++i) {
    SF_FORMAT_INFO info{};
    // The command reads the index from this field and overwrites it with the container's code, so
    // it is set anew for each turn.
    info.format = i;
    if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info) == 0 && info.extension != nullptr &&
        extension == LowerCase(info.extension))
      return info.format & SF_FORMAT_TYPEMASK;
  }
  return 0;
}

int ChooseOutputFormat(const SF_INFO& input, const std::string& outputPath, const std::string& container,
                       const std::string& sampleFormat) {
  int major = input.format & SF_FORMAT_TYPEMASK;
  const std::string named = container.empty() ? outputPath : container;
  const bool hasExtension = !container.empty() || std::filesystem::path(outputPath).has_extension();
  // With "-" a given container goes to the branch below, which differs only in its message;
  // without one, the input's container stays.
  if (outputPath != "-" && hasExtension) {
    std::string extension;
    major = ContainerForName(named, extension);
    if (major == 0)
      throw CommandFailure(ExitStatus::kUsage, "no sound file container is known for \"" + extension +
                                                   "\" (" + named +
                                                   "); use .wav, .flac, .ogg, .aiff, .caf, .w64, "
                                                   ".au or --container");
  } else if (!container.empty()) {
    std::string extension;
    major = ContainerForName(container, extension);
    if (major == 0) throw CommandFailure(ExitStatus::kUsage, "unknown container \"" + container + "\"");
  }

  // A sample format asked for by name is never swapped for a close one: it is written as asked or
  // the command fails.
  if (!sampleFormat.empty()) {
    const int format = major | SubformatByName(sampleFormat);
    if (!Writable(format, input))
      throw CommandFailure(ExitStatus::kUsage,
                           "the sample format " + sampleFormat + " cannot be written to " + named);
    return format;
  }
  // The input's sample format when the container takes it, else the
  // closest one it does take.
  const int own = input.format & SF_FORMAT_SUBMASK;
  // Ogg can hold either codec, so take.opus picks Opus and take.ogg Vorbis.
  const int opus = std::filesystem::path(named).extension() == ".opus" ? SF_FORMAT_OPUS : SF_FORMAT_VORBIS;
  // The first writable entry wins, so the order is the preference. A float WAV going to FLAC,
  // which has no float samples, ends at 24-bit PCM; a stereo one going to MP3 falls through to
  // Layer III.
  for (int subformat : {own, int{SF_FORMAT_PCM_24}, int{SF_FORMAT_PCM_16}, opus,
                        int{SF_FORMAT_MPEG_LAYER_III}, int{SF_FORMAT_FLOAT}})
    if (Writable(major | subformat, input)) return major | subformat;
  throw CommandFailure(ExitStatus::kUsage, "libsndfile cannot write " + named + " with " +
                                               std::to_string(input.channels) + " channel(s) at " +
                                               std::to_string(input.samplerate) + " Hz");
}

// The copy shares its file position with `fd`, so reading or writing through libsndfile moves
// both. SF_TRUE makes sf_close close the copy; F_DUPFD_CLOEXEC keeps it out of programs started
// meanwhile.
SNDFILE* OpenOnCopy(int fd, int mode, SF_INFO& info) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  return sf_open_fd(copy, mode, &info, SF_TRUE);
}

// Formats not listed are handed over as 16-bit integers, so a new one with finer samples needs a
// case of its own.
SampleLayout LayoutFor(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_FLOAT:
      return {SampleLayout::Kind::Float, 32};
    case SF_FORMAT_DOUBLE:
      return {SampleLayout::Kind::Double, 64};
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
      // Lossy codecs take floating-point samples and do their own quantising.
      return {SampleLayout::Kind::Double, 64};
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      return {SampleLayout::Kind::Integer, 8};
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_DWVW_24:
      return {SampleLayout::Kind::Integer, 24};
    case SF_FORMAT_PCM_32:
      return {SampleLayout::Kind::Integer, 32};
    default:
      return {SampleLayout::Kind::Integer, 16};  // PCM_16, A-law, mu-law, ADPCM, GSM, ...
  }
}

// A stereo PCM_24 frame takes 2 * 3 = 6 bytes. Test for 0 before dividing by the result.
int BytesPerSample(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
      return 1;
    case SF_FORMAT_PCM_16:
      return 2;
    case SF_FORMAT_PCM_24:
      return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      return 4;
    case SF_FORMAT_DOUBLE:
      return 8;
    default:
      return 0;
  }
}
