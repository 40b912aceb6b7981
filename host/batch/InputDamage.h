#pragma once
// Damaged input never passes silently: the frames a sound file's header
// declares are compared with those that could be read, and a decoder's
// error while reading counts as damage too.
#include <sndfile.h>

#include <string>

// The frames the header of an open file declares, or -1 when it declares
// none that can be checked (a stream's placeholder length, an Ogg file's
// unknown end). libsndfile fits a header that claims more data than a
// regular file holds to the file, and says so in its log: the claim is
// taken from there. `streamed`: read from a pipe, whose end libsndfile could
// not compare with the header.
sf_count_t DeclaredFrames(SNDFILE* file, const SF_INFO& info, bool streamed);

// The warning for a damaged input when `read` frames of `declared` (-1:
// unknown) could be read, or the decoder reported `decoderError` (libsndfile's
// text; empty for none); empty when the input was whole.
std::string DamageWarning(const std::string& decoderError, const std::string& name, sf_count_t declared,
                          sf_count_t read);
