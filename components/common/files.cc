/*
 * Deletes a component's intermediate files by two routes: the scratch object's destructor, and a
 * process-wide list that the stop-signal handler walks. Paths enter both as they are named, so
 * make() has to succeed before file() is called.
 */
#include "components/common/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "components/common/messages.h"
#include "components/common/process.h"
#include "support/host.h"
#include "support/temp_directory.h"

namespace tern::components {

bool remove_partial_output(const std::string& path) {
  struct stat st;
  // lstat: a symbolic link is judged by itself, never by the file it names.
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  return unlink(path.c_str()) == 0;
}

bool is_temporary_assembly_name(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // The length test comes first so that the fixed offsets below exist: "ccAb12Z9.s" passes,
  // "ccAb12.s" does not.
  if (base.size() != 10 || base.compare(0, 2, "cc") != 0 || base.compare(8, 2, ".s") != 0)
    return false;
  for (size_t i = 2; i < 8; ++i)
    if (!isalnum(static_cast<unsigned char>(base[i])))
      return false;
  return true;
}

bool scratch_directory::make(const std::string& prefix) {
  dir_ = std::string(usable_temp_directory(linux_host.default_tmpdir)) + "/" + prefix + "-XXXXXX";
  if (!mkdtemp(dir_.data())) {
    error("cannot make a directory for intermediate files in " + dir_ + ": " + strerror(errno));
    // Empty tells the destructor there is no directory to remove.
    dir_.clear();
    return false;
  }
  // Listed before its files: the list runs newest first, and rmdir needs an empty directory.
  remove_on_stop(dir_);
  return true;
}

std::string scratch_directory::file(const std::string& name) {
  files_.push_back(dir_ + "/" + name);
  remove_on_stop(files_.back());
  return files_.back();
}

scratch_directory::~scratch_directory() {
  for (const std::string& f : files_)
    remove_partial_output(f);
  if (!dir_.empty())
    rmdir(dir_.c_str());
  // Last, so a stop signal during the removals still finds the paths listed.
  forget_remove_on_stop();
}

}  // namespace tern::components
