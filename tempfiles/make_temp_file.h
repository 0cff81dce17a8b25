// Unique, private temporary files.
#pragma once
#include "tempfiles/mkstemps.h"

namespace tern {

struct driver_context;

/// The temporary directory, with "/" appended; chosen once per run.
const char* choose_tmpdir(driver_context& ctx);
/// Creates a new empty file dir + "cc" + six letters + suffix (mode 0600)
/// and returns its name; ends the run with a message naming the directory
/// when no file can be created.
const char* make_temp_file(driver_context& ctx, const char* suffix);

}  // namespace tern
