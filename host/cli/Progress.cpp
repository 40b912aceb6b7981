/*
 * Draws a single line in place on standard error: each redraw starts with a carriage return, and
 * Finish ends the line only if something was drawn. Update redraws only when the whole percentage
 * changes, so frequent calls stay cheap.
 */
#include "host/cli/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

std::string ClockText(double seconds) {
  const auto s = static_cast<long long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

ProgressBar::ProgressBar()
    : enabled_(::isatty(STDERR_FILENO) != 0), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Update(long long done, long long total) {
  if (!enabled_ || total <= 0) return;
  const int percent = static_cast<int>(std::min(done, total) * 100 / total);
  if (percent == shown_) return;
  shown_ = percent;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double remaining =
      done > 0 ? elapsed * static_cast<double>(total - done) / static_cast<double>(done) : 0.0;
  constexpr int kWidth = 40;
  const int filled = percent * kWidth / 100;
  // The width pads to 40 and the precision cuts the hashes: 37 percent gives 14 hashes and 26
  // spaces.
  std::fprintf(stderr, "\r[%-*.*s] %3d%%  %s elapsed, %s left ", kWidth, filled,
               "########################################", percent, ClockText(elapsed).c_str(),
               ClockText(remaining).c_str());
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  if (enabled_ && shown_ >= 0) std::fprintf(stderr, "\n");
}
