/*
 * Holds the settings for both hosts and decides from them whether a path is absolute.
 */
#include "support/host.h"

namespace tern {

const host_values linux_host = {"linux", false, false, "", ':', "/dev/null", "/tmp", false, 131072};
const host_values windows_host = {"windows", true, true, ".exe", ';', "nul", "\\", true, 32767};
const host_values& build_host = linux_host;

bool is_absolute_path(const char* path, const host_values& h) {
  if (is_dir_separator(path[0], h))
    return true;
  // An empty path stops here before path[1] is read.
  return h.has_drive_letters && path[0] != '\0' && path[1] == ':';
}

}  // namespace tern
