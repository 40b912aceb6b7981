/*
 * Opens a libsndfile writer on the output descriptor, choosing the container by two questions: can
 * the output seek, and will a WAV's sizes fit in 32 bits. A seekable output stays in its own
 * format unless a WAV is too long or of unknown length, which opens it as RF64. Any other output
 * takes the stream path, where a WAV header goes out by hand before libsndfile appends bare
 * samples. Failures leave as CommandFailure.
 */
#include "host/batch/SoundOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/cli/Diagnostics.h"
#include "host/batch/OutputFile.h"
#include "host/batch/WavStream.h"

namespace {

CommandFailure WriteFailure(const std::string& name, const std::string& why) {
  return CommandFailure(ExitStatus::kFailure, "cannot write " + name + ": " + why);
}

// A sound file written into memory, to learn the size of its header.
struct MemoryFile {
  std::vector<char> bytes;
  sf_count_t position = 0;
  // One static table serves every MemoryFile, because libsndfile hands the object back to each
  // callback as the user pointer.
  static SF_VIRTUAL_IO& Callbacks() {
    static SF_VIRTUAL_IO callbacks{
        [](void* self) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size()); },
        [](sf_count_t offset, int whence, void* user) {
          auto& self = *static_cast<MemoryFile*>(user);
          const sf_count_t base = whence == SEEK_SET   ? 0
                                  : whence == SEEK_CUR ? self.position
                                                       : static_cast<sf_count_t>(self.bytes.size());
          // The position may land beyond the end: a later read there returns 0, and a later write
          // grows the buffer, filling the gap with zeros.
          self.position = base + offset;
          return self.position;
        },
        [](void* to, sf_count_t count, void* user) {
          auto& self = *static_cast<MemoryFile*>(user);
          const auto size = static_cast<sf_count_t>(self.bytes.size());
          const sf_count_t n = self.position < size ? std::min(count, size - self.position) : 0;
          if (n > 0) std::memcpy(to, self.bytes.data() + self.position, static_cast<size_t>(n));
          self.position += n;
          return n;
        },
        [](const void* from, sf_count_t count, void* user) {
          auto& self = *static_cast<MemoryFile*>(user);
          const auto end = static_cast<size_t>(self.position + count);
          // Grows only when the write ends past the current size, so a header rewritten in place
          // is not counted twice.
          if (self.bytes.size() < end) self.bytes.resize(end);
          std::memcpy(self.bytes.data() + self.position, from, static_cast<size_t>(count));
          self.position += count;
          return count;
        },
        [](void* user) { return static_cast<MemoryFile*>(user)->position; },
    };
    return callbacks;
  }
};

// The bytes libsndfile writes around the samples of a WAV of `info`.
sf_count_t WavHeaderBytes(SF_INFO info) {
  // Opening and closing with no samples leaves only the header in memory. The size is taken after
  // sf_close, which completes the file. If libsndfile refuses the format the result is 0, and the
  // limit is judged on the samples alone.
  MemoryFile memory;
  SNDFILE* file = sf_open_virtual(&MemoryFile::Callbacks(), SFM_WRITE, &info, &memory);
  if (file == nullptr) return 0;
  sf_close(file);
  return static_cast<sf_count_t>(memory.bytes.size());
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  // A pipe may accept only part of the bytes, so the loop resumes from `done`. An interrupted call
  // is retried, and a return of 0 counts as failure so the loop cannot spin.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The containers libsndfile writes front to back, never seeking.
bool WritesWithoutSeeking(int container) {
  switch (container) {
    case SF_FORMAT_AU:
    case SF_FORMAT_RAW:
    case SF_FORMAT_FLAC:
    case SF_FORMAT_OGG:
    case SF_FORMAT_MPEG:
      return true;
    default:
      return false;
  }
}

SndFile OpenStream(OutputFile& file, SF_INFO& info, const std::string& name) {
  const int container = info.format & SF_FORMAT_TYPEMASK;
  if (container == SF_FORMAT_WAV) {
    const std::vector<uint8_t> header = WavStreamHeader(info);
    if (header.empty())
      throw CommandFailure(ExitStatus::kUsage, "this WAV sample format cannot be written to a stream (" +
                                                   name + "); write pcm16, pcm24, float or double there");
    // The header must reach the descriptor before the first sample. After it libsndfile runs in
    // headerless mode, on a copy of `info`, so the caller's format still says WAV.
    if (!WriteAll(file.Descriptor(), header)) throw WriteFailure(name, std::strerror(errno));
    SF_INFO raw = info;
    raw.format = WavStreamDataFormat(info.format);
    SndFile out(OpenOnCopy(file.Descriptor(), SFM_WRITE, raw));
    if (!out) throw WriteFailure(name, sf_strerror(nullptr));
    return out;
  }
  if (!WritesWithoutSeeking(container))
    throw CommandFailure(ExitStatus::kUsage,
                         "this container cannot be written to a stream (" + name +
                             ", which cannot seek); write .wav, .au, .flac, .ogg or .opus there");
  SndFile out(OpenOnCopy(file.Descriptor(), SFM_WRITE, info));
  if (!out) throw WriteFailure(name, sf_strerror(nullptr));
  return out;
}

}  // namespace

bool PassesWavLimit(const SF_INFO& info, sf_count_t frames) {
  // The RIFF size field leaves out its own 8 bytes of tag and size. A total of 4294967303 bytes
  // gives 4294967295 and still fits; one byte more passes the limit.
  const sf_count_t total = WavHeaderBytes(info) + frames * BytesPerSample(info.format) * info.channels;
  return total - 8 > sf_count_t{0xffffffff};
}

SndFile OpenSoundOutput(OutputFile& file, SF_INFO& info, const std::string& name, sf_count_t frames) {
  if (!file.Seekable()) return OpenStream(file, info, name);
  if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && frames >= 0 && PassesWavLimit(info, frames)) {
    // Only the container changes; the sample format bits are carried over.
    info.format = SF_FORMAT_RF64 | (info.format & SF_FORMAT_SUBMASK);
    PrintNote(name +
              " holds more than the 4 GiB a WAV header can count: it is written as RF64 (WAV with 64-bit "
              "sizes), which libsndfile, sox and ffmpeg read whole");
  }
  // A length not known before (a streamed input) is settled at the end:
  // RF64 only if it passes the limit, else plain WAV.
  const bool settleAtEnd = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && frames < 0;
  if (settleAtEnd) info.format = SF_FORMAT_RF64 | (info.format & SF_FORMAT_SUBMASK);
  SndFile out(OpenOnCopy(file.Descriptor(), SFM_WRITE, info));
  if (!out) throw WriteFailure(name, sf_strerror(nullptr));
  // Has to be set before any samples are written, since libsndfile settles between RF64 and WAV
  // when the file is closed.
  if (settleAtEnd) sf_command(out.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  return out;
}
