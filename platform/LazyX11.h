/*
 * Redirects calls of Xlib functions to addresses looked up in the library at run time, by giving
 * each function a macro of its own name. A call written in the usual way expands to a lambda that
 * holds the function's pointer in a static, so the lookup happens once per place of call and later
 * calls go straight through. The Xlib headers have to come before the macros, which would
 * otherwise rewrite the declarations that supply the pointer types.
 */
#pragma once
// Xlib, loaded on its first call (see LazyLibrary.h): included first by the
// platform's X display sources. XDestroyImage and XPutPixel are Xlib macros
// already, calling through the image's own functions.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/LazyLibrary.h"

// The name serves twice: as text for the lookup and, through decltype, as the source of the
// pointer's type. decltype does not evaluate it, so no reference to the symbol remains.
#define VL_X11(name) VL_LAZY_FUNCTION("libX11.so.6", name)
// Only a name followed by a parenthesis is replaced, so the bare name passed on here does not
// expand again. For the same reason, taking a function's address without calling it bypasses the
// macro and refers to the library directly.
#define XAllocClassHint(...) VL_X11(XAllocClassHint)(__VA_ARGS__)
#define XAllocSizeHints(...) VL_X11(XAllocSizeHints)(__VA_ARGS__)
#define XAllocWMHints(...) VL_X11(XAllocWMHints)(__VA_ARGS__)
#define XChangeProperty(...) VL_X11(XChangeProperty)(__VA_ARGS__)
#define XCloseDisplay(...) VL_X11(XCloseDisplay)(__VA_ARGS__)
#define XCreateImage(...) VL_X11(XCreateImage)(__VA_ARGS__)
#define XCreateWindow(...) VL_X11(XCreateWindow)(__VA_ARGS__)
#define XDestroyWindow(...) VL_X11(XDestroyWindow)(__VA_ARGS__)
#define XFlush(...) VL_X11(XFlush)(__VA_ARGS__)
#define XFree(...) VL_X11(XFree)(__VA_ARGS__)
#define XGetWindowAttributes(...) VL_X11(XGetWindowAttributes)(__VA_ARGS__)
#define XGetWindowProperty(...) VL_X11(XGetWindowProperty)(__VA_ARGS__)
#define XInitThreads(...) VL_X11(XInitThreads)(__VA_ARGS__)
#define XInternAtom(...) VL_X11(XInternAtom)(__VA_ARGS__)
#define XLookupString(...) VL_X11(XLookupString)(__VA_ARGS__)
#define XMapWindow(...) VL_X11(XMapWindow)(__VA_ARGS__)
#define XNextEvent(...) VL_X11(XNextEvent)(__VA_ARGS__)
#define XOpenDisplay(...) VL_X11(XOpenDisplay)(__VA_ARGS__)
#define XPending(...) VL_X11(XPending)(__VA_ARGS__)
#define XPutImage(...) VL_X11(XPutImage)(__VA_ARGS__)
#define XQueryTree(...) VL_X11(XQueryTree)(__VA_ARGS__)
#define XResizeWindow(...) VL_X11(XResizeWindow)(__VA_ARGS__)
#define XSetClassHint(...) VL_X11(XSetClassHint)(__VA_ARGS__)
#define XSetErrorHandler(...) VL_X11(XSetErrorHandler)(__VA_ARGS__)
#define XSetInputFocus(...) VL_X11(XSetInputFocus)(__VA_ARGS__)
#define XSetTransientForHint(...) VL_X11(XSetTransientForHint)(__VA_ARGS__)
#define XSetWMHints(...) VL_X11(XSetWMHints)(__VA_ARGS__)
#define XSetWMNormalHints(...) VL_X11(XSetWMNormalHints)(__VA_ARGS__)
#define XSetWMProtocols(...) VL_X11(XSetWMProtocols)(__VA_ARGS__)
#define XStoreName(...) VL_X11(XStoreName)(__VA_ARGS__)
#define XTranslateCoordinates(...) VL_X11(XTranslateCoordinates)(__VA_ARGS__)
// An Xlib function without a line in this list is called directly and needs the library at link
// time.
#define XUnmapWindow(...) VL_X11(XUnmapWindow)(__VA_ARGS__)
