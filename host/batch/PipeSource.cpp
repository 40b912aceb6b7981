#include "host/batch/PipeSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "host/cli/Interrupt.h"

namespace {

PipeSource& Self(void* user) { return *static_cast<PipeSource*>(user); }

// How far ahead of what was read a seek may go while the header is read.
constexpr sf_count_t kLookAhead = 1 << 16;

}  // namespace

SF_VIRTUAL_IO& PipeSource::Callbacks() {
  static SF_VIRTUAL_IO callbacks{
      [](void*) { return std::numeric_limits<sf_count_t>::max(); },
      [](sf_count_t offset, int whence, void* user) { return Self(user).Seek(offset, whence); },
      [](void* to, sf_count_t count, void* user) { return Self(user).Read(to, count); },
      [](const void*, sf_count_t, void*) { return sf_count_t{0}; },
      [](void* user) { return Self(user).position_; },
  };
  return callbacks;
}

void PipeSource::Opened() { keeping_ = false; }

sf_count_t PipeSource::Pull(char* to, sf_count_t count) {
  sf_count_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, to + done, static_cast<size_t>(count - done));
    if (n == 0) break;
    if (n < 0) {
      // A signal ends the stream here; the reading loop then sees it.
      if (errno == EINTR && !Interrupted()) continue;
      if (errno != EINTR && failure_.empty()) failure_ = std::strerror(errno);
      break;
    }
    done += n;
  }
  if (keeping_) kept_.insert(kept_.end(), to, to + done);
  pulled_ += done;
  return done;
}

sf_count_t PipeSource::Read(void* to, sf_count_t count) {
  auto* bytes = static_cast<char*>(to);
  sf_count_t done = 0;
  // Bytes read before: from the copy.
  if (position_ < pulled_) {
    if (position_ < keptFrom_) return 0;
    done = std::min(count, pulled_ - position_);
    std::memcpy(bytes, kept_.data() + (position_ - keptFrom_), static_cast<size_t>(done));
  }
  done += Pull(bytes + done, count - done);
  position_ += done;
  // Once the file is open, the copy goes as soon as reading has passed it.
  if (!keeping_ && position_ >= pulled_ && !kept_.empty()) {
    std::vector<char>().swap(kept_);
    keptFrom_ = pulled_;
  }
  return done;
}

sf_count_t PipeSource::Seek(sf_count_t offset, int whence) {
  sf_count_t target = -1;
  if (whence == SEEK_SET) target = offset;
  if (whence == SEEK_CUR) target = position_ + offset;
  if (target < 0) return -1;  // SEEK_END: the end is not known
  if (target < keptFrom_) return -1;
  // While the header is read, a seek far ahead is a look for chunks after
  // the samples, which a stream cannot afford: the whole stream would be
  // read, and kept.
  if (keeping_ && target > pulled_ + kLookAhead) return -1;
  // Forward past what was read: read on to it.
  char skip[4096];
  while (pulled_ < target) {
    const sf_count_t n = Pull(skip, std::min<sf_count_t>(sizeof skip, target - pulled_));
    if (n <= 0) return -1;
  }
  position_ = target;
  return position_;
}
