// Allocation that never reports failure to its caller: an exhausted allocation
// prints the out-of-memory report and ends the process with status 1.
#pragma once
#include <cstddef>

namespace tern {

/// Stores the name used by the out-of-memory report.
void xmalloc_set_program_name(const char* name);
/// Writes "\n<name>: out of memory allocating <size> bytes" and exits with status 1.
[[noreturn]] void xmalloc_failed(size_t size);

/// A block of size bytes (0 is taken as 1).
void* xmalloc(size_t size);
/// A zero-filled block of count * size bytes (either 0 makes both 1).
void* xcalloc(size_t count, size_t size);
/// block resized to size bytes (0 is taken as 1); a null block is allocated afresh.
void* xrealloc(void* block, size_t size);
/// A malloc'ed copy of text.
char* xstrdup(const char* text);
/// A zero-filled block of alloc_size bytes starting with copy_size bytes of source.
void* xmemdup(const void* source, size_t copy_size, size_t alloc_size);

}  // namespace tern
