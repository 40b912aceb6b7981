// Designs an elliptic low-pass with the Virelance design library and prints
// its second-order sections and its gain at a few frequencies.
//   c++ -std=c++17 design_example.cpp $(pkg-config --cflags --libs virelance-design)
#include <virelance/Design.h>

#include <cmath>
#include <cstdio>

int main() {
  virelance::Specification spec;
  spec.family = virelance::Family::Elliptic;
  spec.type = virelance::ResponseType::LowPass;
  spec.f1 = 1000.0;   // pass edge, Hz
  spec.f2 = 1200.0;   // stop edge, Hz
  spec.apass = 0.5;   // dB
  spec.astop = 70.0;  // dB
  spec.sampleRate = 48000.0;

  const virelance::Filter filter = virelance::Design(spec);
  std::printf("status %s, order %d\n", virelance::StatusText(filter.status), filter.order);
  if (filter.status != virelance::Status::Ok) return 1;

  for (const auto& s : filter.secondOrderSections)
    std::printf("%.17g %.17g %.17g %.17g %.17g %.17g\n", s[0], s[1], s[2], s[3], s[4], s[5]);

  const std::vector<double> frequencies = {100.0, 1000.0, 1200.0, 5000.0};
  const auto response = virelance::FrequencyResponse(filter, frequencies);
  for (size_t i = 0; i < frequencies.size(); ++i)
    std::printf("%6.0f Hz  %8.2f dB\n", frequencies[i], 20.0 * std::log10(std::abs(response[i])));
  // The specification holds: at most 0.5 dB down at the pass edge, at least
  // 70 dB down from the stop edge on.
  const bool meets = 20.0 * std::log10(std::abs(response[1])) >= -0.5 - 1e-6 &&
                     20.0 * std::log10(std::abs(response[2])) <= -70.0 + 1e-6;
  return meets ? 0 : 1;
}
