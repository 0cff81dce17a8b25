// The directory for temporary files, chosen the same way by the driver and every component, so
// that one environment gives every part of a run the same place.
#pragma once

namespace tern {

/// How a candidate directory is checked, in access(2)'s shape.
using directory_check = int (*)(const char* path, int mode);

/// The first of $TMPDIR, $TMP, $TEMP, host_default, /var/tmp, /usr/tmp and /tmp that names a
/// directory one may read, write and search (as `check` says; access(2) when null), else ".".
/// A variable that is unset, empty (access fails) or names a missing directory is passed over.
const char* usable_temp_directory(const char* host_default, directory_check check = nullptr);

}  // namespace tern
