#pragma once
// The output file's format: its container follows the file's extension
// (.wav, .flac, .ogg, .aiff, .caf, ... whatever libsndfile writes), its
// sample format is the input's unless --format names another.
#include <sndfile.h>

#include <memory>
#include <string>

struct SndFileCloser {
  void operator()(SNDFILE* file) const {
    if (file) sf_close(file);
  }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// libsndfile on an open descriptor, through a copy of it that libsndfile
// owns: sf_open_fd closes the descriptor it is given when the open fails,
// even when told not to, and a descriptor closed twice may be another
// thread's newly opened file by then. `fd` stays open and the caller's.
SNDFILE* OpenOnCopy(int fd, int mode, SF_INFO& info);

// The sample format names --format takes.
inline constexpr const char* kSampleFormatNames[] = {"pcm16", "pcm24", "float", "double",
                                                     "u8",    "ulaw",  "alaw"};

// The libsndfile container (major format) for a file name's extension, for
// an extension given alone ("flac") or a whole path; 0 when libsndfile
// writes no such container. `extension` receives what was looked at.
int ContainerForName(const std::string& name, std::string& extension);

// The complete libsndfile format for the output. `container` overrides the
// extension of `outputPath` (needed for "-"); a path without extension keeps
// the input's container. Throws CommandFailure with a one-line reason.
int ChooseOutputFormat(const SF_INFO& input, const std::string& outputPath, const std::string& container,
                       const std::string& sampleFormat);

// How samples are handed to libsndfile for a format.
struct SampleLayout {
  enum class Kind { Float, Double, Integer } kind;
  int bits;  // for Integer: significant bits (8, 16, 24, 32)
};
SampleLayout LayoutFor(int format);

// Bytes per sample of the formats stored as a plain run of samples (PCM,
// float, A-law, mu-law); 0 for the others (compressed, ADPCM, ...).
int BytesPerSample(int format);
