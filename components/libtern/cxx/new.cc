// operator new and new[] over the C library's malloc. Without exceptions a plain new cannot
// report failure to its caller, and the compiler proper takes its result as never null, so
// running out of memory ends the program (__tern_fatal). A zero size still gets a distinct
// object, as the language asks.
#include <new>
#include <stdlib.h>

#include "fatal.h"

void* operator new(size_t size) {
  void* p = malloc(size ? size : 1);
  if (!p)
    __tern_fatal("operator new: out of memory");
  return p;
}

void* operator new[](size_t size) { return operator new(size); }
