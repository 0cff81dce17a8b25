// The three search-prefix lists (programs, start files and libraries,
// include directories) and the lookups along them.
#pragma once
#include <deque>
#include <initializer_list>
#include <string>
#include <unordered_map>

namespace tern {

struct driver_context;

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

struct path_state {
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
  const char* std_prefix = nullptr;  // set to configured_prefix by the context
  const char* target_sysroot_suffix = nullptr;
  const char* target_sysroot_hdrs_suffix = nullptr;
};

/// Inserts directory (after update_path with component) behind every entry
/// of the same or a lower priority value.
void add_prefix(driver_context& ctx, path_prefix& list, const char* directory,
                const char* component, int priority, int require_machine_suffix, int os_multilib);
/// add_prefix after putting directory under the system root; fatal for a relative one.
void add_sysrooted_prefix(driver_context& ctx, path_prefix& list, const char* directory,
                          const char* component, int priority, int require_machine_suffix,
                          int os_multilib);
/// Adds one entry per element of a path-list value (cut at the host's list
/// separator; an empty element is "./") to each list.
void split_path_list(driver_context& ctx, const char* value,
                     std::initializer_list<path_prefix*> lists, int os_multilib);

/// The first candidate path (machine and version directory, machine
/// directory, plain prefix; the executable suffix first for programs) that
/// passes access_check with mode, or null. Lives as long as ctx.
const char* find_a_file(driver_context& ctx, const path_prefix& list, const char* name, int mode,
                        int multilib);
/// find_a_file(exec_prefixes, name, ACCESS_EXECUTE, 0), looked up once per run: every input
/// runs the same few programs.
const char* find_program(driver_context& ctx, const char* name);
/// The path of name along the start-file prefixes, or name itself.
const char* find_file(driver_context& ctx, const char* name);
/// leading + "=" + the directories joined by the path-list separator.
const char* build_search_list(driver_context& ctx, const path_prefix& list, const char* leading,
                              int check_dir);
/// Puts build_search_list(list, variable, 1) into the environment.
void putenv_from_prefixes(driver_context& ctx, const path_prefix& list, const char* variable);
/// 0 when path is usable with mode (a directory is never executable), else -1.
int access_check(const char* path, int mode);
/// true if part1 + part2 is a directory other than "/lib/" and "/usr/lib/"
/// (always true when linker is 0).
bool is_directory(const char* part1, const char* part2, int linker);

/// Installation prefixes from TERN_EXEC_PREFIX or argv0 (exporting the
/// installation root), then COMPILER_PATH, and LIBRARY_PATH and LPATH for a
/// native driver (before the first pass).
void add_initial_prefixes(driver_context& ctx, const char* argv0);
/// Standard and tool-directory entries (after the first pass).
void add_standard_prefixes(driver_context& ctx);

}  // namespace tern
