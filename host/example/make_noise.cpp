// Writes the bundled example: two seconds of white noise at -12 dBFS peak,
// mono, 48000 Hz, 32-bit float WAV. The generator is seeded, so every build
// makes the same file.
#include <sndfile.h>

#include <cstdio>
#include <random>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.wav\n", argv[0]);
    return 2;
  }
  constexpr int kRate = 48000;
  constexpr int kFrames = 2 * kRate;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  std::mt19937 random(20261231);
  std::uniform_real_distribution<double> noise(-0.25, 0.25);
  std::vector<double> samples(kFrames);
  for (double& s : samples) s = noise(random);
  const bool ok = sf_writef_double(file, samples.data(), kFrames) == kFrames;
  sf_close(file);
  return ok ? 0 : 1;
}
