#pragma once
// Small sound files for the host's tests, written with libsndfile.
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

inline bool WriteSound(const std::filesystem::path& path, const std::vector<double>& samples, int rate,
                       int channels, int format) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (f == nullptr) return false;
  const auto frames = static_cast<sf_count_t>(samples.size()) / channels;
  const bool ok = sf_writef_double(f, samples.data(), frames) == frames;
  sf_close(f);
  return ok;
}

inline std::vector<double> ReadSound(const std::filesystem::path& path, SF_INFO& info) {
  info = SF_INFO{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return {};
  std::vector<double> samples(static_cast<size_t>(info.frames * info.channels));
  sf_readf_double(f, samples.data(), info.frames);
  sf_close(f);
  return samples;
}

// Integer codes as the file holds them (16-bit files: -32768..32767).
inline std::vector<int> ReadPcm16(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return {};
  std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
  sf_readf_short(f, samples.data(), info.frames);
  sf_close(f);
  return std::vector<int>(samples.begin(), samples.end());
}

// Uniform noise of the given peak, exactly representable as float.
inline std::vector<double> Noise(size_t samples, float peak, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> noise(-peak, peak);
  std::vector<double> out(samples);
  for (double& s : out) s = noise(random);
  return out;
}

// A 100 Hz square wave at 48 kHz, 0.1 dB below full scale.
inline std::vector<double> NearFullScaleSquare(size_t frames) {
  const double level = std::pow(10.0, -0.1 / 20.0);
  std::vector<double> out(frames);
  for (size_t i = 0; i < frames; ++i) out[i] = (i / 240) % 2 == 0 ? level : -level;
  return out;
}
