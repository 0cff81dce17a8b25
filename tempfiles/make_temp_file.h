// Unique, private temporary files.
#pragma once
#include "tempfiles/mkstemps.h"

namespace tern {

struct diagnostics_state;
struct host_values;
struct tempfile_state;

/// The temporary directory, with "/" appended; chosen once per run (TMPDIR, TMP, TEMP, the
/// host's default, /var/tmp, /usr/tmp, /tmp, else ".").
const char* choose_tmpdir(tempfile_state& temps, const host_values& h);
/// Creates a new empty file dir + "cc" + six letters + suffix (mode 0600)
/// and returns its name; ends the run through diag with a message naming the directory
/// when no file can be created.
const char* make_temp_file(tempfile_state& temps, const host_values& h, diagnostics_state& diag,
                           const char* suffix);

}  // namespace tern
