/*
 * Puts counting versions of the C allocation functions and pthread_mutex_lock in front of the real
 * ones: each adds to a per-thread counter while counting is on, then forwards the call. Begin()
 * zeroes the counters and switches counting on, End() switches it off and returns the totals, so
 * both have to run on the thread being measured. The operator new and delete replacements go
 * through malloc and free, which puts C++ allocations in the same count. Under AddressSanitizer
 * none of this is built and End() reports zeros.
 */
#include "AllocationCounter.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VL_NO_INTERPOSER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_NO_INTERPOSER 1
#endif
#endif

namespace {
// Static TLS of the program itself: reading it never allocates.
thread_local bool counting = false;
thread_local long allocations = 0;
thread_local long locks = 0;

[[maybe_unused]] inline void CountAllocation() {
  if (counting) ++allocations;
}
}  // namespace

namespace AllocationCounter {
#ifdef VL_NO_INTERPOSER
bool Supported() { return false; }
#else
bool Supported() { return true; }
#endif
void Begin() {
  allocations = 0;
  locks = 0;
  counting = true;
}
RealTimeCounts End() {
  counting = false;
  return {allocations, locks};
}
}  // namespace AllocationCounter

#ifndef VL_NO_INTERPOSER
namespace {
using MutexLock = int (*)(pthread_mutex_t*);
// Looked up before main (and so before any counting), from the library the
// replacement hides.
MutexLock RealMutexLock() {
  // RTLD_NEXT searches the libraries after this one in load order, so it finds the hidden
  // function; finding the replacement below instead would make it call itself without end.
  static const MutexLock real = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
  return real;
}
[[maybe_unused]] const MutexLock resolvedEarly = RealMutexLock();
}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
  CountAllocation();
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  CountAllocation();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
  CountAllocation();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  CountAllocation();
  void* p = __libc_memalign(alignment, size);
  // posix_memalign reports failure through its return value, and *out stays as it was.
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
int pthread_mutex_lock(pthread_mutex_t* mutex) {
  if (counting) ++locks;
  return RealMutexLock()(mutex);
}
}  // extern "C"

// operator new goes through malloc above, so it is counted there.
void* operator new(size_t size) {
  // malloc(0) may return null, which would be taken for exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif
