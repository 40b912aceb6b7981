#include "dsp/Fft.h"

#include <fftw3.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};

template <typename T>
std::unique_ptr<T[], FftwFree> FftwArray(size_t count) {
  void* p = fftw_malloc(sizeof(T) * (count > 0 ? count : 1));
  if (p == nullptr) throw std::bad_alloc();
  return std::unique_ptr<T[], FftwFree>(static_cast<T*>(p));
}

enum class Direction { BackwardComplex, ForwardComplex };

// Plans by (direction, size). Made on fftw_malloc'd arrays, so every later
// fftw_malloc'd scratch array has the alignment the plan expects. The lock
// guards the table; FFTW's planner itself is made thread-safe once, because
// planning with FFTW's global state can also happen outside this table.
class PlanCache {
 public:
  static PlanCache& Instance() {
    static PlanCache cache;
    return cache;
  }

  fftw_plan Get(Direction direction, int32_t size) {
    static std::once_flag plannerSafe;
    std::call_once(plannerSafe, [] { fftw_make_planner_thread_safe(); });

    const std::lock_guard<std::mutex> lock(mutex_);
    const auto key = std::make_pair(direction, size);
    const auto found = plans_.find(key);
    if (found != plans_.end()) return found->second;
    const fftw_plan plan = Make(direction, size);
    if (plan == nullptr) throw std::bad_alloc();
    try {
      plans_.emplace(key, plan);
    } catch (...) {
      fftw_destroy_plan(plan);
      throw;
    }
    return plan;
  }

  PlanCache(const PlanCache&) = delete;
  PlanCache& operator=(const PlanCache&) = delete;

 private:
  PlanCache() = default;
  ~PlanCache() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : plans_) fftw_destroy_plan(entry.second);
  }

  static fftw_plan Make(Direction direction, int32_t size) {
    auto data = FftwArray<fftw_complex>(static_cast<size_t>(size));
    if (direction == Direction::BackwardComplex)
      return fftw_plan_dft_1d(size, data.get(), data.get(), FFTW_BACKWARD, FFTW_ESTIMATE);
    auto out = FftwArray<fftw_complex>(static_cast<size_t>(size));
    return fftw_plan_dft_1d(size, data.get(), out.get(), FFTW_FORWARD, FFTW_ESTIMATE);
  }

  std::mutex mutex_;
  std::map<std::pair<Direction, int32_t>, fftw_plan> plans_;
};

bool IsPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

void InverseRealTransform(int32_t P, const double* packed, double* out) {
  if (P < 2 || !IsPowerOfTwo(P) || packed == nullptr || out == nullptr) return;
  const fftw_plan plan = PlanCache::Instance().Get(Direction::BackwardComplex, P);
  const auto n = static_cast<size_t>(P);
  const size_t half = n / 2;

  // The whole Hermitian spectrum through a complex transform in place: FFTW
  // plans one in a twentieth of the time it takes to plan the real inverse
  // (a millisecond, paid by every process that designs), for the same
  // scratch memory and the same result to rounding.
  auto spectrum = FftwArray<fftw_complex>(n);
  spectrum[0][0] = packed[0];
  spectrum[0][1] = 0.0;
  for (size_t k = 1; k < half; ++k) {
    spectrum[k][0] = packed[2 * k - 1];
    spectrum[k][1] = packed[2 * k];
    spectrum[n - k][0] = packed[2 * k - 1];
    spectrum[n - k][1] = -packed[2 * k];
  }
  spectrum[half][0] = packed[n - 1];
  spectrum[half][1] = 0.0;

  fftw_execute_dft(plan, spectrum.get(), spectrum.get());

  const double scale = 1.0 / static_cast<double>(P);
  for (size_t i = 0; i < n; ++i) out[i] = spectrum[i][0] * scale;
}

void ForwardComplexTransform(int32_t N, const std::complex<double>* in, std::complex<double>* out) {
  if (N < 1 || in == nullptr || out == nullptr) return;
  const fftw_plan plan = PlanCache::Instance().Get(Direction::ForwardComplex, N);
  const auto n = static_cast<size_t>(N);

  // std::complex<double> and fftw_complex share their layout (two doubles,
  // real first), so the data are copied bytewise into aligned scratch.
  auto source = FftwArray<fftw_complex>(n);
  auto result = FftwArray<fftw_complex>(n);
  std::memcpy(source.get(), in, n * sizeof(fftw_complex));
  fftw_execute_dft(plan, source.get(), result.get());
  std::memcpy(static_cast<void*>(out), result.get(), n * sizeof(fftw_complex));
}
