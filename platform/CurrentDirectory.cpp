/*
 * Copies out the process's working directory, telling by the returned length whether it fitted the
 * caller's buffer.
 */
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Window.h"

DWORD GetCurrentDirectory(DWORD size, char* buffer) {
  std::vector<char> path(4096);
  if (getcwd(path.data(), path.size()) == nullptr) return 0;
  const size_t length = std::strlen(path.data());
  // "/tmp" needs size 5: that copies it and returns 4, while a smaller size returns 5 and writes
  // nothing.
  if (buffer == nullptr || size < length + 1) return static_cast<DWORD>(length + 1);
  std::memcpy(buffer, path.data(), length + 1);
  return static_cast<DWORD>(length);
}
