/*
 * The allocators pass a failed C library call to xmalloc_failed, directly or through one another,
 * so callers may use the returned block without a null check. A size of zero is raised to one
 * first, because malloc(0) may return null while memory is still available.
 */
#include "support/xmalloc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tern {

namespace {
// The allocator is process-wide, and so is the name it reports with.
const char* memory_report_name = "";
}  // namespace

// Keeps the pointer, not a copy, so name must stay valid until exit and must not be null.
void xmalloc_set_program_name(const char* name) { memory_report_name = name; }

void xmalloc_failed(size_t size) {
  fprintf(stderr, "\n%s%sout of memory allocating %lu bytes\n", memory_report_name,
          *memory_report_name ? ": " : "", static_cast<unsigned long>(size));
  exit(1);
}

void* xmalloc(size_t size) {
  if (size == 0)
    size = 1;
  void* block = malloc(size);
  if (!block)
    xmalloc_failed(size);
  return block;
}

void* xcalloc(size_t count, size_t size) {
  if (count == 0 || size == 0)
    count = size = 1;
  void* block = calloc(count, size);
  if (!block)
    xmalloc_failed(count * size);
  return block;
}

void* xrealloc(void* block, size_t size) {
  if (size == 0)
    size = 1;
  void* resized = block ? realloc(block, size) : malloc(size);
  if (!resized)
    xmalloc_failed(size);
  return resized;
}

char* xstrdup(const char* text) {
  size_t length = strlen(text) + 1;
  return static_cast<char*>(memcpy(xmalloc(length), text, length));
}

// copy_size must not exceed alloc_size: copying 3 bytes into 8 leaves five zero bytes.
void* xmemdup(const void* source, size_t copy_size, size_t alloc_size) {
  void* block = xcalloc(1, alloc_size);
  return memcpy(block, source, copy_size);
}

}  // namespace tern
