/*
 * Draws one status line on standard error for files processed side by side. Started, Moved and
 * Ended change the table of running files under lock_ and redraw, so worker threads can share one
 * object. Draw adds the files ended to the parts of those running.
 */
#include "host/batch/BatchProgress.h"

#include <algorithm>
#include <cstdio>

#include "host/cli/Progress.h"

BatchProgress::BatchProgress(size_t files, bool enabled)
    : files_(files), enabled_(enabled), start_(std::chrono::steady_clock::now()) {}

void BatchProgress::Started(size_t file, const std::string& name) {
  if (!enabled_) return;
  const std::lock_guard<std::mutex> guard(lock_);
  running_[file] = {name, 0.0};
  Draw();
}

void BatchProgress::Moved(size_t file, long long done, long long total) {
  if (!enabled_ || total <= 0) return;
  const std::lock_guard<std::mutex> guard(lock_);
  const auto it = running_.find(file);
  // A report for a file that is not running is dropped, so a late one cannot bring an ended file
  // back.
  if (it == running_.end()) return;
  it->second.part = static_cast<double>(done) / static_cast<double>(total);
  Draw();
}

void BatchProgress::Ended(size_t file) {
  if (!enabled_) return;
  const std::lock_guard<std::mutex> guard(lock_);
  // Both steps happen under one lock, so no drawing counts the file twice or not at all.
  running_.erase(file);
  ++ended_;
  Draw();
}

void BatchProgress::Clear() {
  if (!enabled_) return;
  const std::lock_guard<std::mutex> guard(lock_);
  if (shownLength_ > 0) std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownLength_), "");
  std::fflush(stderr);
  shownLength_ = 0;
  // No drawn value is -1, so the next Draw prints even if nothing moved.
  shownTenths_ = -1;
}

void BatchProgress::Draw() {
  double done = static_cast<double>(ended_);
  std::string names;
  for (const auto& [file, running] : running_) {
    done += running.part;
    if (names.size() < 40) names += (names.empty() ? "" : ", ") + running.name;
  }
  if (names.size() > 40) names = names.substr(0, 37) + "...";
  const double fraction = files_ > 0 ? done / static_cast<double>(files_) : 1.0;
  // With 2 of 8 files ended and one half done, 2.5 / 8 gives 312, shown as 31%.
  const int tenths = static_cast<int>(fraction * 1000);
  if (tenths == shownTenths_ && !names.empty()) return;
  shownTenths_ = tenths;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // Assumes a steady pace: 30 s for a quarter leaves 30 * 0.75 / 0.25 = 90 s.
  const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0.0;
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(fraction * kWidth);
  char line[256];
  const int n =
      std::snprintf(line, sizeof line, "\r[%-*.*s] %3d%%  %zu/%zu files  %s  %s elapsed, %s left ", kWidth,
                    filled, "##############################", static_cast<int>(fraction * 100), ended_,
                    files_, names.c_str(), ClockText(elapsed).c_str(), ClockText(left).c_str());
  const size_t length = n > 0 ? static_cast<size_t>(n) : 0;
  // Spaces cover what a longer line before left behind.
  std::fprintf(stderr, "%s%*s", line, shownLength_ > length ? static_cast<int>(shownLength_ - length) : 0,
               "");
  shownLength_ = std::max(shownLength_, length);
  std::fflush(stderr);
}
