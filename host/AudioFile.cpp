/*
 * Derives an output format from the input's, stages output under a temporary name until a rename,
 * and redraws a progress line on standard error.
 */
#include "host/AudioFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

int OutputFormat(const SF_INFO& input, const std::string& name) {
  // Drops the input's sample encoding and byte-order bits.
  const int container = input.format & SF_FORMAT_TYPEMASK;
  if (name.empty()) return input.format;
  if (name == "float") return container | SF_FORMAT_FLOAT;
  if (name == "double") return container | SF_FORMAT_DOUBLE;
  if (name == "pcm24") return container | SF_FORMAT_PCM_24;
  return 0;
}

PendingFile::PendingFile(std::string destination) : destination_(std::move(destination)) {
  // The process id keeps simultaneous runs apart.
  temporary_ = destination_ + ".partial-" + std::to_string(::getpid());
}

PendingFile::~PendingFile() {
  if (!committed_) {
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
  }
}

bool PendingFile::Commit() {
  std::error_code ec;
  std::filesystem::rename(temporary_, destination_, ec);
  // After a failed rename this stays false, so the destructor still removes the temporary file.
  committed_ = !ec;
  return committed_;
}

ProgressBar::ProgressBar(long long total) : total_(total), enabled_(::isatty(STDERR_FILENO) != 0) {}

void ProgressBar::Update(long long done) {
  if (!enabled_ || total_ <= 0) return;
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == shown_) return;
  shown_ = percent;
  constexpr int kWidth = 40;
  // At 37 percent, 37 * 40 / 100 gives 14 marks; the field width pads the rest with spaces.
  const int filled = percent * kWidth / 100;
  std::fprintf(stderr, "\r[%-*.*s] %3d%%", kWidth, filled, "########################################", percent);
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  // shown_ is still -1 when no bar was drawn.
  if (enabled_ && shown_ >= 0) std::fprintf(stderr, "\n");
}
