// Removing files a component made: only regular files, never what a name merely points at.
#pragma once

#include <string>

namespace tern::components {

/// Removes path when it is a regular file itself (not a symbolic link, device, FIFO, socket
/// or directory), so that "-o /dev/null" or a link to someone else's file survives a failure.
/// Returns true when the file was removed; false when it was left alone or removal failed.
bool remove_partial_output(const std::string& path);

}  // namespace tern::components
