#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

void* LazySymbol(const char* soname, const char* name) {
  // Local: the library's symbols resolve our calls only, and a process that
  // has the library loaded already gets that very copy back.
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  void* symbol = library != nullptr ? ::dlsym(library, name) : nullptr;
  if (symbol == nullptr) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "cannot load %s from %s: %s\n", name, soname, why != nullptr ? why : "not found");
    std::abort();
  }
  return symbol;
}
