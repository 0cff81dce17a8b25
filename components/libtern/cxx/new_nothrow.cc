// The nothrow forms of operator new and new[]: a null pointer when malloc finds no memory.
#include <new>
#include <stdlib.h>

const std::nothrow_t std::nothrow{};

void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return malloc(size ? size : 1);
}
