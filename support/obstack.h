// A growable object builder. Bytes are appended to the object under
// construction; finishing it returns a pointer that stays valid until the
// builder is destroyed or releases it. Objects live in chunks; when a chunk is full the
// object so far moves once into a new chunk with room to spare, so a pointer
// into an unfinished object is invalid after any grow, a finished one never moves.
#pragma once
#include <cstddef>

namespace tern {

struct obstack_chunk {
  char* limit;          // end of this chunk
  obstack_chunk* prev;  // the chunk before it, or null
  char* contents() { return reinterpret_cast<char*>(this + 1); }
};

struct obstack {
  long chunk_size = 0;
  obstack_chunk* chunk = nullptr;
  char* object_base = nullptr;
  char* next_free = nullptr;
  char* chunk_limit = nullptr;
  int temp = 0;
  int alignment_mask = 0;
  void* (*chunkfun)(size_t) = nullptr;
  void (*freefun)(void*) = nullptr;
  void* extra_arg = nullptr;
  unsigned use_extra_arg : 1 = 0;
  unsigned maybe_empty_object : 1 = 0;
  unsigned alloc_failed : 1 = 0;

  obstack() = default;
  obstack(const obstack&) = delete;
  obstack& operator=(const obstack&) = delete;
  /// Releases every chunk (the driver itself never does; in-process tests do).
  ~obstack();

  /// Starts an empty builder: one chunk of size bytes (4072 for 0) and the
  /// given alignment (8 for 0), allocated with chunkfun and released with freefun.
  void begin(long size, int alignment, void* (*chunkfun)(size_t), void (*freefun)(void*));
  /// Starts with the driver's settings: 0, 0, xmalloc and free.
  void begin();

  /// Appends n bytes to the object.
  void grow(const void* data, size_t n);
  /// Appends one byte.
  void grow1(char c);
  /// Appends n bytes and a NUL.
  void grow0(const void* data, size_t n);
  /// Ends the object and returns its start.
  void* finish();
  /// Length of the object under construction.
  size_t object_size() const { return static_cast<size_t>(next_free - object_base); }
  /// Start of the object under construction (moves on every grow).
  char* base() const { return object_base; }

  /// A finished NUL-terminated copy of the first n bytes of text.
  char* copy0(const char* text, size_t n);

  /// Where the next object will start, for release(); only while no object is under
  /// construction. Its chunk stays until then, even if the next object outgrows it.
  char* mark() {
    maybe_empty_object = 1;
    return object_base;
  }
  /// Frees every object finished since mark() returned the given value (and the object under
  /// construction): their chunks go back, and their room is used again.
  void release(char* mark);

  /// Moves the object into a new chunk with room for length more bytes.
  void newchunk(size_t length);

private:
  char* aligned(char* p) const;
};

}  // namespace tern
