// The three search-prefix lists (programs, start files and libraries,
// include directories) and the lookups along them.
#pragma once
#include <deque>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "support/obstack.h"

namespace tern {

struct diagnostics_state;
struct host_values;

enum path_prefix_priority {
  PREFIX_PRIORITY_B_OPT = 0,  // directories from -B
  PREFIX_PRIORITY_LAST = 1,   // all others
};

struct prefix_list {
  const char* prefix;
  prefix_list* next;
  int require_machine_suffix;  // 0 plain; 1 machine suffix only; 2 machine and just-machine
  int priority;
  int os_multilib;
};

struct path_prefix {
  prefix_list* plist = nullptr;
  int max_len = 0;
  const char* name;
};

/// Access modes, the host's values.
enum access_mode { ACCESS_EXISTS = 0, ACCESS_EXECUTE = 1, ACCESS_WRITE = 2, ACCESS_READ = 4 };

/// The chosen library-variant directories (null: the top directory): a lookup that asks for
/// them tries multilib_dir under the ordinary entries, multilib_os_dir under the os_multilib ones.
struct multilib_dirs {
  const char* multilib_dir = nullptr;
  const char* multilib_os_dir = nullptr;
};

struct path_state {
  path_state();

  path_prefix exec_prefixes{nullptr, 0, "exec"};
  path_prefix startfile_prefixes{nullptr, 0, "startfile"};
  path_prefix include_prefixes{nullptr, 0, "include"};
  std::deque<prefix_list> entries;  // storage of every list entry
  // find_program's answers (null: not found); forgotten when the exec prefixes change.
  std::unordered_map<std::string, const char*> found_programs;

  const char* machine_suffix = nullptr;       // "avr/4.1.2/"
  const char* just_machine_suffix = nullptr;  // "avr/"
  const char* tern_exec_prefix = nullptr;
  const char* tern_libexec_prefix = nullptr;
  const char* tooldir_prefix = nullptr;
  const char* std_prefix = nullptr;  // configured_prefix until relocated
  const char* target_sysroot_suffix = nullptr;
  const char* target_sysroot_hdrs_suffix = nullptr;

  // The texts of the entries and the answers of the lookups, kept until the driver ends.
  obstack texts;
};

/// Inserts directory (after update_path with component) into list, one of paths' lists, behind
/// every entry of the same or a lower priority value.
void add_prefix(path_state& paths, const host_values& h, path_prefix& list, const char* directory,
                const char* component, int priority, int require_machine_suffix, int os_multilib);
/// add_prefix after putting directory under system_root (--sysroot, null for none) and the
/// sysroot suffix; ends the run through diag for a relative directory.
void add_sysrooted_prefix(path_state& paths, const host_values& h, diagnostics_state& diag,
                          const char* system_root, path_prefix& list, const char* directory,
                          const char* component, int priority, int require_machine_suffix,
                          int os_multilib);
/// Adds one entry per element of a path-list value (cut at the host's list
/// separator; an empty element is "./") to each list.
void split_path_list(path_state& paths, const host_values& h, const char* value,
                     std::initializer_list<path_prefix*> lists, int os_multilib);

/// The first candidate path (machine and version directory, machine
/// directory, plain prefix; the executable suffix first for programs; under the variant
/// directories of multilib when it is not null) that passes access_check with mode, or null.
/// Lives as long as paths.
const char* find_a_file(path_state& paths, const host_values& h, const path_prefix& list,
                        const char* name, int mode, const multilib_dirs* multilib);
/// find_a_file(exec_prefixes, name, ACCESS_EXECUTE, none), looked up once per run: every input
/// runs the same few programs.
const char* find_program(path_state& paths, const host_values& h, const char* name);
/// The path of name along the start-file prefixes (first under the variant directories of
/// multilib when it has an os directory), or name itself.
const char* find_file(path_state& paths, const host_values& h, const multilib_dirs& multilib,
                      const char* name);
/// leading + "=" + the directories joined by the path-list separator.
const char* build_search_list(path_state& paths, const host_values& h, const path_prefix& list,
                              const char* leading, int check_dir);
/// Puts build_search_list(list, variable, 1) into the environment.
void putenv_from_prefixes(path_state& paths, const host_values& h, const path_prefix& list,
                          const char* variable);
/// 0 when path is usable with mode (a directory is never executable), else -1.
int access_check(const char* path, int mode);
/// true if part1 + part2 is a directory other than "/lib/" and "/usr/lib/"
/// (always true when linker is 0).
bool is_directory(const char* part1, const char* part2, int linker);

/// Installation prefixes from TERN_EXEC_PREFIX or argv0 (exporting the
/// installation root), then COMPILER_PATH, and LIBRARY_PATH and LPATH for a
/// native driver (cross_compile "0"; before the first pass).
void add_initial_prefixes(path_state& paths, const host_values& h, const char* cross_compile,
                          const char* argv0);
/// Standard and tool-directory entries (after the first pass).
void add_standard_prefixes(path_state& paths, const host_values& h);

}  // namespace tern
