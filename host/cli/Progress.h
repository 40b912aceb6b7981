#pragma once
// A progress line on standard error, drawn only when it is a terminal:
// a bar, the percentage, the time elapsed and the time still to go.
#include <chrono>
#include <string>

// Seconds as minutes and seconds, "1:05".
std::string ClockText(double seconds);

class ProgressBar {
 public:
  ProgressBar();
  // `done` of `total` frames (total 0: unknown, and nothing is drawn).
  void Update(long long done, long long total);
  void Finish();

 private:
  int shown_ = -1;
  bool enabled_;
  std::chrono::steady_clock::time_point start_;
};
