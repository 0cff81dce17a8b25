// Files a component makes for a while and removes: only regular files, never what a name
// merely points at.
#pragma once

#include <string>
#include <vector>

namespace tern::components {

/// Removes path when it is a regular file itself (not a symbolic link, device, FIFO, socket
/// or directory), so that "-o /dev/null" or a link to someone else's file survives a failure.
/// Returns true when the file was removed; false when it was left alone or removal failed.
bool remove_partial_output(const std::string& path);

/// Returns true when `path` names assembly the driver writes to a temporary file of its own
/// and deletes afterwards ("ccXXXXXX.s"): nobody reads it but the assembler.
bool is_temporary_assembly_name(const std::string& path);

/// A private directory below TMPDIR (or /tmp) for a component's intermediate files. It and the
/// files named through it are removed when the object goes, and also when a stop signal ends
/// the component.
class scratch_directory {
public:
  scratch_directory() = default;
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;
  ~scratch_directory();

  /// Makes the directory, named after `prefix`; false after a message naming it and the reason.
  bool make(const std::string& prefix);
  /// Returns the path of `name` in the directory, to be removed with it.
  std::string file(const std::string& name);

private:
  std::string dir_;
  std::vector<std::string> files_;
};

}  // namespace tern::components
