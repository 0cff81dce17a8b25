#include "paths/lrealpath.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "support/safe_ctype.h"
#include "support/xmalloc.h"

namespace tern {

namespace {

// The full-path buffer of a case-folding host holds this many characters,
// its terminator included; a longer result counts as unresolved there.
constexpr size_t folding_host_path_max = 260;

}  // namespace

char* lrealpath(const char* path, const host_values& h) {
  char* resolved = realpath(path, nullptr);
  if (!h.canonical_path_lowercase) {
    if (resolved)
      return resolved;
    return xstrdup(path);
  }
  // A case-folding host makes any path absolute without asking whether it
  // exists, so an unresolvable path still comes back folded.
  char* full = resolved ? resolved : xstrdup(path);
  size_t length = strlen(full);
  if (length == 0 || length >= folding_host_path_max) {
    free(full);
    return xstrdup(path);
  }
  for (char* p = full; *p; p++)
    *p = to_lower(*p);
  return full;
}

}  // namespace tern
