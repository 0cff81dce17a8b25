#include "support/obstack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/xmalloc.h"

namespace tern {

namespace {
constexpr long default_chunk_size = 4072;
constexpr int default_alignment = 8;
}  // namespace

char* obstack::aligned(char* p) const {
  auto value = reinterpret_cast<uintptr_t>(p);
  auto mask = static_cast<uintptr_t>(alignment_mask);
  return reinterpret_cast<char*>((value + mask) & ~mask);
}

void obstack::begin(long size, int alignment, void* (*chunk_allocator)(size_t),
                    void (*chunk_releaser)(void*)) {
  chunk_size = size ? size : default_chunk_size;
  alignment_mask = (alignment ? alignment : default_alignment) - 1;
  chunkfun = chunk_allocator;
  freefun = chunk_releaser;
  chunk = static_cast<obstack_chunk*>(chunkfun(static_cast<size_t>(chunk_size)));
  chunk->prev = nullptr;
  chunk->limit = reinterpret_cast<char*>(chunk) + chunk_size;
  chunk_limit = chunk->limit;
  object_base = next_free = aligned(chunk->contents());
  maybe_empty_object = 0;
  alloc_failed = 0;
}

void obstack::begin() { begin(0, 0, xmalloc, free); }

obstack::~obstack() {
  while (chunk) {
    obstack_chunk* prev = chunk->prev;
    freefun(chunk);
    chunk = prev;
  }
}

void obstack::grow(const void* data, size_t n) {
  if (static_cast<size_t>(chunk_limit - next_free) < n)
    newchunk(n);
  if (n)
    memcpy(next_free, data, n);
  next_free += n;
}

void obstack::grow1(char c) {
  if (chunk_limit == next_free)
    newchunk(1);
  *next_free++ = c;
}

void obstack::grow0(const void* data, size_t n) {
  if (static_cast<size_t>(chunk_limit - next_free) < n + 1)
    newchunk(n + 1);
  if (n)
    memcpy(next_free, data, n);
  next_free += n;
  *next_free++ = '\0';
}

void* obstack::finish() {
  if (next_free == object_base)
    maybe_empty_object = 1;
  char* value = object_base;
  next_free = aligned(next_free);
  if (next_free > chunk_limit)
    next_free = chunk_limit;
  object_base = next_free;
  return value;
}

void obstack::release(char* mark) {
  auto inside = [mark](obstack_chunk* c) {
    auto at = reinterpret_cast<uintptr_t>(mark);
    return at >= reinterpret_cast<uintptr_t>(c->contents()) &&
           at <= reinterpret_cast<uintptr_t>(c->limit);
  };
  while (chunk && !inside(chunk)) {
    obstack_chunk* prev = chunk->prev;
    freefun(chunk);
    chunk = prev;
  }
  // A mark that lies in no chunk of this obstack was not made by it.
  if (!chunk)
    std::abort();
  chunk_limit = chunk->limit;
  object_base = next_free = mark;
  // What is left before the mark may end in an empty object: the chunk is never taken for
  // one that holds nothing but the next object.
  maybe_empty_object = 1;
}

char* obstack::copy0(const char* text, size_t n) {
  grow0(text, n);
  return static_cast<char*>(finish());
}

void obstack::newchunk(size_t length) {
  obstack_chunk* old_chunk = chunk;
  size_t obj_size = object_size();
  size_t new_size = obj_size + length + (obj_size >> 3) + 100;
  if (new_size < static_cast<size_t>(chunk_size))
    new_size = static_cast<size_t>(chunk_size);

  // The size covers the chunk header too; the 100 spare bytes absorb it.
  auto* new_chunk = static_cast<obstack_chunk*>(chunkfun(new_size));
  chunk = new_chunk;
  new_chunk->prev = old_chunk;
  new_chunk->limit = chunk_limit = reinterpret_cast<char*>(new_chunk) + new_size;

  char* new_base = aligned(new_chunk->contents());
  if (obj_size)
    memcpy(new_base, object_base, obj_size);

  // The old chunk held nothing but this object: give it back.
  if (!maybe_empty_object && object_base == aligned(old_chunk->contents())) {
    new_chunk->prev = old_chunk->prev;
    freefun(old_chunk);
  }
  object_base = new_base;
  next_free = new_base + obj_size;
  maybe_empty_object = 0;
}

}  // namespace tern
