// operator delete and delete[] for over-aligned types, in every form.
#include "aligned_new.h"

// Each form frees the malloc block whose address aligned_allocate stored just below the object, so
// alignment and size go unused; null is ignored.
void operator delete(void* p, std::align_val_t) noexcept { tern_cxx::aligned_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { tern_cxx::aligned_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { tern_cxx::aligned_free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { tern_cxx::aligned_free(p); }
// Matches the nothrow aligned new, whose pointers carry the same stored block address.
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  tern_cxx::aligned_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  tern_cxx::aligned_free(p);
}
