#pragma once
// Functions of a system library that is loaded on its first call, not when
// the program starts. Drawing (Cairo) and the X display (Xlib) bring two
// dozen libraries with them, which a program that never draws or opens a
// window (a host filtering files) would otherwise load, relocate and
// initialise at every start.
//
// A source file that calls such a library is compiled with the library's
// header of calls (LazyCairo.h, LazyX11.h) included first: it declares the
// functions as the library's own headers do, then makes each call go
// through a pointer that is looked up once, on first use. The object code
// then refers to none of the library's symbols, so it is no dependency of
// the program.

// The address of `name` in the library `soname`, which is loaded (once per
// process, and shared with anything else in the process that has it) on
// first use. A library or function that cannot be had ends the process
// with a message saying which: a missing system library would otherwise
// have stopped the program from starting at all.
void* LazySymbol(const char* soname, const char* name);

// The function `name` of `soname`, as a pointer of its declared type,
// looked up once per place of call.
#define VL_LAZY_FUNCTION(soname, name)                                                           \
  ([]() {                                                                                        \
    static const auto function = reinterpret_cast<decltype(&::name)>(LazySymbol(soname, #name)); \
    return function;                                                                             \
  }())
