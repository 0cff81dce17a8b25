// Copying and joining texts, and the last component of a path.
#pragma once
#include <cstddef>
#include <initializer_list>

#include "support/host.h"

namespace tern {

struct obstack;

/// A malloc'ed text made of the first length bytes of text and a NUL.
char* save_string(const char* text, size_t length);
/// The same, finished in pool: lives as long as the pool.
char* save_string(obstack& pool, const char* text, size_t length);

/// Sum of the lengths of the texts.
size_t concat_length(std::initializer_list<const char*> texts);
/// Copies the texts joined and NUL-ended into buffer (at least concat_length + 1
/// bytes); returns buffer.
char* concat_copy2(char* buffer, std::initializer_list<const char*> texts);
/// A malloc'ed text joining the texts in order.
char* concat(std::initializer_list<const char*> texts);
/// The same, finished in pool.
char* concat(obstack& pool, std::initializer_list<const char*> texts);

/// The part of path after its last separator (and after a leading "c:" on a
/// host with drive letters). Points into path.
const char* lbasename(const char* path, const host_values& h = build_host);

}  // namespace tern
