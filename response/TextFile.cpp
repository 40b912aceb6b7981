#include "response/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  // One write of the whole text: a stream would set up its locale and
  // buffer first and write in pieces, which costs more than the writing at
  // every Stop. Created as the C library creates files (0666 less the umask).
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(file);
  return true;
}
