/*
 * Works out an installation's directories from where the running program lies. locate_installation
 * strips a known tail from own_directory's result to get the root, tries the environment and the
 * configured prefix if no tail matches, and passes the root to from_root. None of these steps
 * checks that the directories exist.
 */
#include "components/common/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "support/build_settings.h"

namespace tern::components {

namespace {

bool ends_with(const std::string& text, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap around for a text
  // shorter than the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

installation from_root(std::string root) {
  while (root.size() > 1 && root.back() == '/')
    root.pop_back();
  installation inst;
  inst.root = root;
  inst.compiler_dir = root + "/lib/tern/" + spec_machine + "/" + version_number;
  inst.tool_dir = root + "/" + spec_machine;
  return inst;
}

}  // namespace

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string own_directory(const char* argv0) {
  char buffer[PATH_MAX];
  // readlink adds no terminating null, so the text is taken by its length n.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string self;
  if (n > 0) {
    self.assign(buffer, static_cast<size_t>(n));
  } else if (argv0) {
    char* real = realpath(argv0, nullptr);
    self = real ? real : argv0;
    free(real);
  }
  size_t slash = self.rfind('/');
  // "/a/b/prog" gives "/a/b", "/prog" gives "/", and a bare "prog" gives ".".
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : self.substr(0, slash));
}

installation locate_installation(const char* argv0) {
  std::string dir = own_directory(argv0);
  const std::string libexec_tail =
      std::string("/libexec/tern/") + spec_machine + "/" + version_number;
  const std::string tool_bin_tail = std::string("/") + spec_machine + "/bin";
  // "/opt/x" followed by this tail gives the root "/opt/x".
  if (ends_with(dir, libexec_tail))
    return from_root(dir.substr(0, dir.size() - libexec_tail.size()));
  if (ends_with(dir, tool_bin_tail))
    return from_root(dir.substr(0, dir.size() - tool_bin_tail.size()));
  if (const char* prefix = getenv("TERN_EXEC_PREFIX"); prefix && *prefix)
    return from_root(prefix);
  return from_root(configured_prefix);
}

}  // namespace tern::components
