#include "components/common/files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tern::components {

bool remove_partial_output(const std::string& path) {
  struct stat st;
  // lstat: a symbolic link is judged by itself, never by the file it names.
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  return unlink(path.c_str()) == 0;
}

}  // namespace tern::components
