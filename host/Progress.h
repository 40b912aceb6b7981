#pragma once
// A progress line on standard error, drawn only when it is a terminal:
// a bar, the percentage, the time elapsed and the time still to go.
#include <chrono>

class ProgressBar {
 public:
  explicit ProgressBar(long long total);
  void Update(long long done);
  void Finish();

 private:
  long long total_;
  int shown_ = -1;
  bool enabled_;
  std::chrono::steady_clock::time_point start_;
};
