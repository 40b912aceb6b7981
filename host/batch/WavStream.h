#pragma once
// A WAV file written to a stream that cannot seek (standard output into a
// pipe, a FIFO, a terminal): its header cannot be completed at the end, so
// it is written first with the length unknown, as other tools write WAV to
// a pipe: the data chunk and the RIFF chunk claim the largest whole number
// of frames below 0x7ffff000 bytes, and readers read on to the stream's
// end. The samples follow as libsndfile writes headerless little-endian
// data.
#include <sndfile.h>

#include <cstdint>
#include <vector>

// The header for `info` (a WAV format), or empty when its sample format has
// no plain-run layout a stream can carry (ADPCM, GSM, ...).
std::vector<uint8_t> WavStreamHeader(const SF_INFO& info);

// The headerless format that writes the samples after that header.
int WavStreamDataFormat(int format);
