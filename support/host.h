// Host values: directory separators, drive letters, executable suffix, path-list
// separator, null device, default temporary directory. Everything that differs
// between a Linux and a Windows build of the driver is here and nowhere else.
#pragma once

namespace tern {

struct host_values {
  const char* name;               // "linux" or "windows", for test names
  bool backslash_is_separator;    // "\" separates directories as well as "/"
  bool has_drive_letters;         // "c:" prefixes make a path absolute
  const char* executable_suffix;  // tried before the bare name; "" for none
  char path_list_separator;       // in COMPILER_PATH, PATH and written lists
  const char* null_device;        // what %j names
  const char* default_tmpdir;     // tried after TMPDIR, TMP and TEMP
  bool canonical_path_lowercase;  // lrealpath folds case
  // The longest argument or "NAME=value" environment text, with its terminating null, that
  // the host passes to a program (Linux: 32 pages of 4 KiB).
  unsigned long max_environment_entry;
};

/// The values of this build (Linux).
extern const host_values linux_host;
/// The values of the Windows build, kept so the path routines are tested under both.
extern const host_values windows_host;
/// The values the driver runs with.
extern const host_values& build_host;

/// true if c separates directories on host h.
inline bool is_dir_separator(char c, const host_values& h = build_host) {
  return c == '/' || (h.backslash_is_separator && c == '\\');
}

/// true if path is absolute on host h ("/x", and on Windows also "\x" and "c:x").
bool is_absolute_path(const char* path, const host_values& h = build_host);

}  // namespace tern
