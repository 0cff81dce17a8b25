// Over-aligned objects (alignas beyond the one byte malloc guarantees) are placed inside a
// larger malloc block; the block's own address is kept in the two bytes below the object, for
// delete.
#ifndef LIBTERN_CXX_ALIGNED_NEW_H
#define LIBTERN_CXX_ALIGNED_NEW_H

#include <new>
#include <stdint.h>
#include <stdlib.h>

namespace tern_cxx {

inline void* aligned_allocate(size_t size, std::align_val_t alignment) {
  size_t align = static_cast<size_t>(alignment);
  size_t room = sizeof(void*) + align - 1;
  if (size > SIZE_MAX - room)
    return nullptr;
  void* block = malloc(size + room);
  if (!block)
    return nullptr;
  uintptr_t object = (reinterpret_cast<uintptr_t>(block) + room) & ~(uintptr_t(align) - 1);
  reinterpret_cast<void**>(object)[-1] = block;
  return reinterpret_cast<void*>(object);
}

inline void aligned_free(void* object) {
  if (object)
    free(static_cast<void**>(object)[-1]);
}

}  // namespace tern_cxx

#endif
