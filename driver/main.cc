// avr-tern: the command-line driver of the AVR C cross-compiler.
#include <cstdlib>
#include <new>

#include "driver/context.h"
#include "driver/run.h"
#include "support/diagnostics.h"
#include "support/xmalloc.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERN_SANITIZER_ALLOCATES  // the sanitizer's runtime owns operator new
#endif
#endif

#ifndef TERN_SANITIZER_ALLOCATES
// The driver's C++ containers allocate as its own records do: an exhausted allocation ends
// the run with the one out-of-memory report and status 1, never with an uncaught bad_alloc.
void* operator new(std::size_t size) { return tern::xmalloc(size); }
void* operator new[](std::size_t size) { return tern::xmalloc(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, std::size_t) noexcept { free(block); }
void operator delete[](void* block, std::size_t) noexcept { free(block); }
#endif

int main(int argc, char** argv) {
  // The driver's texts live until exit; the context is never destroyed
  // before the process ends, on any route.
  static tern::driver_context ctx;
  int status = tern::driver_main(ctx, argc, argv);
  return tern::close_standard_output(ctx.diag, status);
}
