/*
 * Copies and joins texts, either into malloc'ed memory or as finished objects in an obstack, and
 * finds a path's last component. The malloc'ed join measures all texts first, then copies them
 * into one buffer.
 */
#include "support/strings.h"

#include <cstring>

#include "support/obstack.h"
#include "support/safe_ctype.h"
#include "support/xmalloc.h"

namespace tern {

char* save_string(const char* text, size_t length) {
  char* copy = static_cast<char*>(xmalloc(length + 1));
  memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* save_string(obstack& pool, const char* text, size_t length) {
  return pool.copy0(text, length);
}

size_t concat_length(std::initializer_list<const char*> texts) {
  size_t length = 0;
  for (const char* text : texts)
    length += strlen(text);
  return length;
}

char* concat_copy2(char* buffer, std::initializer_list<const char*> texts) {
  char* end = buffer;
  for (const char* text : texts) {
    size_t length = strlen(text);
    memcpy(end, text, length);
    end += length;
  }
  *end = '\0';
  return buffer;
}

char* concat(std::initializer_list<const char*> texts) {
  return concat_copy2(static_cast<char*>(xmalloc(concat_length(texts) + 1)), texts);
}

char* concat(obstack& pool, std::initializer_list<const char*> texts) {
  // The pieces extend whatever object is under construction, so the pool must have none, or its
  // bytes would lead the result.
  for (const char* text : texts)
    pool.grow(text, strlen(text));
  pool.grow1('\0');
  return static_cast<char*>(pool.finish());
}

const char* lbasename(const char* path, const host_values& h) {
  // The drive is skipped first because its colon is no separator: c:prog gives prog.
  if (h.has_drive_letters && is_alpha(path[0]) && path[1] == ':')
    path += 2;
  const char* base = path;
  for (; *path; path++)
    if (is_dir_separator(*path, h))
      base = path + 1;
  return base;
}

}  // namespace tern
