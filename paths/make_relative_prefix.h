// The directory that stands to a program's real location as a configured
// directory stands to the configured program directory.
#pragma once
#include "support/host.h"

namespace tern {

/// A malloc'ed relocated prefix, or null when no relocation applies.
char* make_relative_prefix(const char* progname, const char* bin_prefix, const char* prefix,
                           const host_values& h = build_host);
/// name split after every run of separators (malloc'ed, null-ended); *count elements.
char** split_directories(const char* name, int* count, const host_values& h = build_host);
void free_split_directories(char** dirs);

}  // namespace tern
