// Where the installation around a component lies, found from the component's own location so
// that a moved installation keeps working.
#pragma once

#include <string>

namespace tern::components {

/// The directories of one installation, each without a trailing slash.
struct installation {
  std::string root;          ///< ROOT: holds bin/, lib/, libexec/ and the tool directory avr/
  std::string compiler_dir;  ///< ROOT/lib/tern/avr/<version>: the compiler's own files
  std::string tool_dir;      ///< ROOT/avr: the C library's headers (include/) and libraries
};

/// Returns the installation that holds the running program. The program is expected in
/// ROOT/libexec/tern/avr/<version>/ or ROOT/avr/bin/; otherwise TERN_EXEC_PREFIX (the root
/// the driver exports for a moved installation) and then the configured prefix are used.
/// Never fails; the directories may not exist.
installation locate_installation(const char* argv0);

/// Returns the directory of the running executable with symbolic links resolved, or the
/// directory part of argv0 when the system cannot tell.
std::string own_directory(const char* argv0);

/// Returns true if `path` names an existing directory.
bool is_directory(const std::string& path);

/// Returns true if `path` names an existing file.
bool is_file(const std::string& path);

}  // namespace tern::components
