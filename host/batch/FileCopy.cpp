/*
 * Copies through a 1 MiB buffer until the input ends, returning false on a read or write error
 * other than an interrupted call.
 */
#include "host/batch/FileCopy.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/cli/Interrupt.h"

bool CopyAll(int from, int to) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) {
        ThrowIfInterrupted("the copy was cut short");
        continue;
      }
      return false;
    }
    // A pipe may take fewer bytes than offered, so the rest is offered again from done onward.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) {
          ThrowIfInterrupted("the copy was cut short");
          continue;
        }
        return false;
      }
      done += w;
    }
  }
}
