/*
 * Picks the first usable directory from the environment, the host default and fixed paths.
 */
#include "support/temp_directory.h"

#include <unistd.h>

#include <cstdlib>

namespace tern {

const char* usable_temp_directory(const char* host_default, directory_check check) {
  if (!check)
    check = ::access;
  // A getenv result is returned uncopied, so a later setenv can invalidate it.
  const char* candidates[] = {getenv("TMPDIR"), getenv("TMP"), getenv("TEMP"), host_default,
                              "/var/tmp",       "/usr/tmp",    "/tmp"};
  for (const char* candidate : candidates)
    if (candidate && check(candidate, R_OK | W_OK | X_OK) == 0)
      return candidate;
  return ".";
}

}  // namespace tern
