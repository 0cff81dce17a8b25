// The descriptors above standard error that this process holds, as /proc/self/fd lists them:
// the harness marks them close-on-exec before it starts the driver, and the fake component
// records them, so that what a component holds beyond 2 is the driver's doing.
#pragma once

#include <dirent.h>

#include <cstdlib>
#include <vector>

namespace fake {

/// The open descriptors above 2, without the one used to read the list; none when the list
/// cannot be read.
inline std::vector<int> descriptors_above_stderr() {
  std::vector<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr)
    return fds;
  int own = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || end == entry->d_name || fd <= 2 || fd == own)
      continue;
    fds.push_back(static_cast<int>(fd));
  }
  closedir(dir);
  return fds;
}

}  // namespace fake
