// operator new and new[] for over-aligned types; a plain one without memory ends the program
// as in new.cc, a nothrow one returns null.
#include "aligned_new.h"
#include "fatal.h"

void* operator new(size_t size, std::align_val_t align) {
  void* p = tern_cxx::aligned_allocate(size ? size : 1, align);
  if (!p)
    __tern_fatal("operator new: out of memory");
  return p;
}

void* operator new[](size_t size, std::align_val_t align) { return operator new(size, align); }

void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return tern_cxx::aligned_allocate(size ? size : 1, align);
}

void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return tern_cxx::aligned_allocate(size ? size : 1, align);
}
