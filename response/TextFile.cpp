#include "response/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Created as the C library creates files (0666 less the umask).
int OpenText(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// One write of the whole text: a stream would set up its locale and buffer
// first and write in pieces, which costs more than the writing at every
// Stop. Closes the file.
void WriteAndClose(int file, const std::string& text) {
  std::string bytes;
  try {
    bytes.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
  } catch (...) {
    ::close(file);
    throw;
  }
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(file);
}

}  // namespace

bool WriteTextFile(const std::string& path, const std::string& text) {
  const int file = OpenText(path);
  if (file < 0) return false;
  WriteAndClose(file, text);
  return true;
}

bool WriteTextFile(const std::string& path, const std::function<std::string()>& make) {
  const int file = OpenText(path);
  if (file < 0) return false;
  std::string text;
  try {
    text = make();
  } catch (...) {
    ::close(file);
    throw;
  }
  WriteAndClose(file, text);
  return true;
}
