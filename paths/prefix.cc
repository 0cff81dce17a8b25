/*
 * Moves paths that begin with the configured prefix to where the installation really sits, then
 * tidies them. update_path turns the matched prefix into an "@KEY" or "$VAR" name, lets
 * translate_name expand it from the environment or std_prefix, drops parent pieces the host cannot
 * resolve and stores the result in paths.texts. For keys to follow a moved installation,
 * set_std_prefix has to run before the paths are updated.
 */
#include "paths/prefix.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "paths/prefixes.h"
#include "support/build_settings.h"
#include "support/host.h"
#include "support/strings.h"
#include "support/xmalloc.h"

namespace tern {

namespace {

bool is_dot_component(const char* p, const host_values& h) {
  return p[0] == '.' && is_dir_separator(p[1], h);
}

bool is_dot_dot_component(const char* p, const host_values& h) {
  return p[0] == '.' && p[1] == '.' && is_dir_separator(p[2], h);
}

// Removes "dir/../" pieces in place, from the left, as long as the directory
// before each ".." cannot be searched: such a piece cannot be resolved by the
// host, while a searchable one may be a link that ".." must leave through.
void remove_unresolvable_parents(char* result, const host_values& h) {
  char* p = result;
  while ((p = strchr(p, '.')) != nullptr) {
    if (p == result || !is_dir_separator(p[-1], h) || !is_dot_dot_component(p, h)) {
      p++;
      continue;
    }
    *p = '\0';
    // Cutting the text at the ".." leaves just the directory before it, such as "/t/missing/" for
    // "/t/missing/../lib/"; the dot is put back before either outcome.
    bool searchable = access(result, X_OK) == 0;
    *p = '.';
    if (searchable)
      return;

    // The component before the "..", stepping back over "." components.
    char* start = p - 1;
    for (;;) {
      while (start > result && is_dir_separator(*start, h))
        start--;
      if (is_dir_separator(*start, h))
        return;  // only separators before: "/.."
      while (start > result && !is_dir_separator(start[-1], h))
        start--;
      if (!is_dot_component(start, h))
        break;
      if (start == result)
        return;  // "./.." at the start
      start--;
    }
    if (is_dot_dot_component(start, h))
      return;  // "../..": nothing to cancel

    char* rest = p + 2;
    while (is_dir_separator(*rest, h))
      rest++;
    memmove(start, rest, strlen(rest) + 1);
    // Scanning resumes at the closed gap, since the text moved there may itself begin with "..":
    // "/a/b/../../c/" becomes "/a/../c/" and then "/c/".
    p = start;
  }
}

}  // namespace

void set_std_prefix(path_state& paths, const char* prefix, int len) {
  paths.std_prefix = paths.texts.copy0(prefix, static_cast<size_t>(len));
  setenv("TERN_EXEC_PREFIX", paths.std_prefix, 1);
}

char* translate_name(const char* std_prefix, const host_values& h, char* name) {
  std::set<std::string> seen;
  while (name[0] == '@' || name[0] == '$') {
    const char* key = name + 1;
    const char* rest = key;
    while (*rest && !is_dir_separator(*rest, h))
      rest++;
    std::string key_text(name, static_cast<size_t>(rest - name));
    // The set holds the key with its sign, so "@X" and "$X" count as different keys.
    if (!seen.insert(key_text).second)
      break;
    key_text.erase(0, 1);

    const char* value;
    if (name[0] == '@') {
      value = getenv((key_text + "_ROOT").c_str());
      if (!value)
        value = std_prefix;
    } else {
      value = getenv(key_text.c_str());
    }
    if (!value)
      value = configured_prefix;
    // rest points into name, so the new text must be built before name is freed.
    char* translated = concat({value, rest});
    free(name);
    name = translated;
  }
  return name;
}

const char* update_path(path_state& paths, const host_values& h, const char* path,
                        const char* key) {
  size_t n = strlen(configured_prefix);
  char* result;
  if (key && strncmp(path, configured_prefix, n) == 0 &&
      (path[n] == '\0' || is_dir_separator(path[n], h))) {
    // What follows the prefix is empty or starts with a separator, so translate_name finds the end
    // of the key: "@" + "TERN" + "/lib/tern/".
    result = translate_name(paths.std_prefix, h, concat({key[0] == '$' ? "" : "@", key, path + n}));
  } else {
    result = xstrdup(path);
  }

  remove_unresolvable_parents(result, h);
  if (h.backslash_is_separator)
    for (char* p = result; *p; p++)
      if (*p == '\\')
        *p = '/';

  const char* kept = paths.texts.copy0(result, strlen(result));
  free(result);
  return kept;
}

}  // namespace tern
