/*
 * Reads the kernel's available-memory figure and falls back to free plus buffer memory from
 * sysinfo; if both fail, the answer is the largest int64_t, so a size checked against it is not
 * refused.
 */
#include "core/AvailableMemory.h"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kUnknown = std::numeric_limits<int64_t>::max();

// Multiplies with saturation: dividing first detects an overflow without causing one. The unit
// must be positive.
int64_t Times(int64_t count, int64_t unit) { return count > kUnknown / unit ? kUnknown : count * unit; }

// MemAvailable of /proc/meminfo in bytes, or -1.
int64_t MemAvailable() {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (file == nullptr) return -1;
  int64_t bytes = -1;
  char line[128];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    long long kilobytes = 0;
    // Other lines fail the literal match and are passed over; "MemAvailable: 2048 kB" gives
    // 2097152 bytes.
    if (std::sscanf(line, "MemAvailable: %lld kB", &kilobytes) == 1 && kilobytes >= 0) {
      bytes = Times(kilobytes, 1024);
      break;
    }
  }
  std::fclose(file);
  return bytes;
}

}  // namespace

int64_t AvailableBytes() {
  if (const int64_t available = MemAvailable(); available >= 0) return available;
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return kUnknown;
  // A reported unit of 0 counts as single bytes.
  const auto unit = static_cast<int64_t>(info.mem_unit > 0 ? info.mem_unit : 1);
  return Times(static_cast<int64_t>(info.freeram) + static_cast<int64_t>(info.bufferram), unit);
}
