// The directory that stands to a program's real location as a configured
// directory stands to the configured program directory.
#pragma once
#include "paths/lrealpath.h"
#include "support/host.h"

namespace tern {

/// The malloc'ed canonical form of a path; lrealpath, or a stand-in in tests.
using canonicalize_fn = char* (*)(const char* path, const host_values& h);

/// A malloc'ed relocated prefix, or null when an argument is null, the
/// program is in its configured place or the prefixes share no directory.
/// A progname without a directory part is first looked up along PATH.
char* make_relative_prefix(const char* progname, const char* bin_prefix, const char* prefix,
                           const host_values& h = build_host,
                           canonicalize_fn canonicalize = lrealpath);
/// The same for a directory that stands for from_prefix (every component of
/// dir counts, none is taken as a program name); null as above.
char* make_relative_dir_prefix(const char* dir, const char* from_prefix, const char* prefix,
                               const host_values& h = build_host,
                               canonicalize_fn canonicalize = lrealpath);
/// name split after every run of separators (malloc'ed, null-ended), a
/// leading "c:" and its separator as one element; *count elements. Null when
/// memory runs out.
char** split_directories(const char* name, int* count, const host_values& h = build_host);
/// Frees every element and the array; null is allowed.
void free_split_directories(char** dirs);

}  // namespace tern
