/*
 * Finds where a configured directory lies relative to the place a program really runs from. The
 * program name, looked up along PATH if it is bare, is made canonical and passed to relocate; a
 * directory takes the same route but first gets a final separator. relocate splits the real path
 * and both configured paths into elements and joins the real directory, one "../" for each
 * configured element to leave, and the rest of the target. Elements keep their separators, so they
 * compare as exact text and join without adding any.
 */
#include "paths/make_relative_prefix.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "paths/prefixes.h"
#include "support/safe_ctype.h"

namespace tern {

namespace {

// A drive prefix counts as a directory part even without a separator, so "c:avr-tern" is not
// looked up along PATH.
bool has_directory_part(const char* name, const host_values& h) {
  for (const char* p = name; *p; p++)
    if (is_dir_separator(*p, h))
      return true;
  return h.has_drive_letters && is_alpha(name[0]) && name[1] == ':';
}

// progname as found along PATH, or progname itself when no element holds it.
std::string search_path(const char* progname, const host_values& h) {
  const char* path = getenv("PATH");
  if (!path)
    return progname;
  for (const char* element = path;;) {
    const char* end = strchr(element, h.path_list_separator);
    if (!end)
      end = element + strlen(element);
    // An empty element means the current directory: ":/usr/bin" split at ":" tries "./" first.
    std::string candidate = end == element ? "./" : std::string(element, end);
    if (!is_dir_separator(candidate.back(), h))
      candidate += '/';
    candidate += progname;
    if (access_check(candidate.c_str(), ACCESS_EXECUTE) == 0)
      return candidate;
    if (*h.executable_suffix) {
      candidate += h.executable_suffix;
      if (access_check(candidate.c_str(), ACCESS_EXECUTE) == 0)
        return candidate;
    }
    // The end is tested after the element is tried, so a trailing separator still yields one last
    // empty element.
    if (*end == '\0')
      return progname;
    element = end + 1;
  }
}

// Owns the three split paths of one relocation.
struct split_path {
  char** dirs = nullptr;
  int count = 0;
  // When the split fails, dirs stays null and count 0, so users must test dirs before indexing it.
  split_path(const char* name, const host_values& h) { dirs = split_directories(name, &count, h); }
  ~split_path() { free_split_directories(dirs); }
  split_path(const split_path&) = delete;
  split_path& operator=(const split_path&) = delete;
};

// The relocation of prefix for the canonical path full (freed here), which
// stands for bin_prefix once its last element is dropped when drop_last is set.
char* relocate(char* full, const char* bin_prefix, const char* prefix, bool drop_last,
               const host_values& h) {
  if (!full)
    return nullptr;
  split_path prog(full, h);
  free(full);
  split_path bin(bin_prefix, h);
  if (!prog.dirs || !bin.dirs || prog.count == 0)
    return nullptr;
  int p = drop_last ? prog.count - 1 : prog.count;
  int b = bin.count;
  // Only equal counts can mean the same place. For "/p/bin/avr-tern" and "/p/bin/", p and b are
  // both 3 and each element matches, so there is nothing to relocate.
  if (p == b) {
    int i = 0;
    while (i < b && strcmp(prog.dirs[i], bin.dirs[i]) == 0)
      i++;
    if (p == 0 || i == b)
      return nullptr;
  }
  split_path rel(prefix, h);
  if (!rel.dirs)
    return nullptr;
  int common = 0;
  while (common < b && common < rel.count && strcmp(bin.dirs[common], rel.dirs[common]) == 0)
    common++;
  if (common == 0)
    return nullptr;

  std::string result;
  // With "/x/bin/avr-tern", "/p/bin/" and "/p/lib/tern/", common is 2 and the parts are "/x/bin/",
  // one "../" and "lib/tern/", giving "/x/bin/../lib/tern/".
  for (int i = 0; i < p; i++)
    result += prog.dirs[i];
  for (int i = common; i < b; i++)
    result += "../";
  for (int i = common; i < rel.count; i++)
    result += rel.dirs[i];
  return strdup(result.c_str());
}

}  // namespace

char* make_relative_prefix(const char* progname, const char* bin_prefix, const char* prefix,
                           const host_values& h, canonicalize_fn canonicalize) {
  if (!progname || !bin_prefix || !prefix)
    return nullptr;
  std::string program = has_directory_part(progname, h) ? progname : search_path(progname, h);
  return relocate(canonicalize(program.c_str(), h), bin_prefix, prefix, true, h);
}

char* make_relative_dir_prefix(const char* dir, const char* from_prefix, const char* prefix,
                               const host_values& h, canonicalize_fn canonicalize) {
  if (!dir || !from_prefix || !prefix)
    return nullptr;
  char* full = canonicalize(dir, h);
  if (full && *full && !is_dir_separator(full[strlen(full) - 1], h)) {
    // A canonical directory drops its final separator; the configured
    // prefixes keep theirs, and the elements must compare equal.
    size_t length = strlen(full);
    char* with_separator = static_cast<char*>(realloc(full, length + 2));
    // A failed realloc leaves the old block allocated, so it must be freed here.
    if (!with_separator) {
      free(full);
      return nullptr;
    }
    full = with_separator;
    full[length] = '/';
    full[length + 1] = '\0';
  }
  return relocate(full, from_prefix, prefix, false, h);
}

char** split_directories(const char* name, int* count, const host_values& h) {
  // Count first, so the array is allocated once.
  int n = 0;
  const char* p = name;
  bool drive =
      h.has_drive_letters && name[0] != '\0' && name[1] == ':' && is_dir_separator(name[2], h);
  if (drive) {
    n++;
    p += 3;
  }
  // This loop must cut exactly as the filling loop below does, because n sets the size of the
  // array.
  for (const char* q = p; *q;) {
    while (*q && !is_dir_separator(*q, h))
      q++;
    while (*q && is_dir_separator(*q, h))
      q++;
    n++;
  }

  char** dirs = static_cast<char**>(malloc(sizeof(char*) * (static_cast<size_t>(n) + 1)));
  if (!dirs)
    return nullptr;
  int i = 0;
  // Each added element is followed at once by a new null end, so a failure midway leaves an array
  // that free_split_directories can walk.
  auto add = [&](const char* start, size_t length) {
    char* element = static_cast<char*>(malloc(length + 1));
    if (!element)
      return false;
    memcpy(element, start, length);
    element[length] = '\0';
    dirs[i++] = element;
    dirs[i] = nullptr;
    return true;
  };
  dirs[0] = nullptr;
  bool ok = true;
  if (drive)
    ok = add(name, 3);
  for (const char* q = p; ok && *q;) {
    const char* start = q;
    while (*q && !is_dir_separator(*q, h))
      q++;
    while (*q && is_dir_separator(*q, h))
      q++;
    ok = add(start, static_cast<size_t>(q - start));
  }
  if (!ok) {
    free_split_directories(dirs);
    return nullptr;
  }
  if (count)
    *count = n;
  return dirs;
}

void free_split_directories(char** dirs) {
  if (!dirs)
    return;
  for (char** d = dirs; *d; d++)
    free(*d);
  free(dirs);
}

}  // namespace tern
