#pragma once
// libsndfile's writer on the output file. A file that can seek is written
// in place, as libsndfile writes the container; a WAV whose data would pass
// the 4 GiB its header's 32-bit sizes hold is written as RF64 instead (with
// a note), and only then. A stream (a pipe, a FIFO, a terminal) gets WAV
// with a header of unknown length, or the containers libsndfile writes
// without seeking (AU, FLAC, Ogg, MPEG, raw); any other is refused.
#include <sndfile.h>

#include <string>

#include "host/batch/AudioFormat.h"

class OutputFile;

// `info` is the output's format and is updated to what is written;
// `frames` the frames expected (-1: unknown). Throws CommandFailure.
SndFile OpenSoundOutput(OutputFile& file, SF_INFO& info, const std::string& name, sf_count_t frames);

// Whether a WAV of `info` with `frames` frames passes the 32-bit sizes of
// its header (for tests).
bool PassesWavLimit(const SF_INFO& info, sf_count_t frames);
