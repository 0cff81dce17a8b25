/*
 * Builds ordered lists of directory prefixes and finds programs, start files and libraries along
 * them. Entries go in through add_prefix, which relocates the directory with update_path and links
 * it in by priority. add_initial_prefixes has to come before add_standard_prefixes, because it
 * settles tern_exec_prefix and std_prefix, from which the standard entries are built. Lookups walk
 * a list in order and take the first candidate that passes, and build_search_list writes the same
 * directories out as one text. Stored directories and found paths sit in paths.texts.
 */
#include "paths/prefixes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "paths/make_relative_prefix.h"
#include "paths/prefix.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/strings.h"

namespace tern {

namespace {

// A copy of text that lives as long as paths.
const char* save(path_state& paths, const std::string& text) {
  return paths.texts.copy0(text.data(), text.size());
}

// A copy of a malloc'ed text that lives as long as paths (null stays null);
// the malloc'ed text is freed.
const char* keep(path_state& paths, char* text) {
  if (!text)
    return nullptr;
  const char* kept = paths.texts.copy0(text, strlen(text));
  free(text);
  return kept;
}

// Tries prefix + middle + name, with the executable suffix first when there is one.
const char* try_candidates(path_state& paths, const char* prefix, const char* middle,
                           const char* name, const char* file_suffix, int mode) {
  // The parts are joined with no separator added, so prefix and middle must each bring their own:
  // "p/" + "avr/" + "as" gives "p/avr/as", tried after "p/avr/as.exe" where the suffix is ".exe".
  std::string candidate = std::string(prefix) + middle + name;
  if (*file_suffix) {
    std::string suffixed = candidate + file_suffix;
    if (access_check(suffixed.c_str(), mode) == 0)
      return save(paths, suffixed);
  }
  if (access_check(candidate.c_str(), mode) == 0)
    return save(paths, candidate);
  return nullptr;
}

bool ends_with_lib_tern(const char* text, size_t length, const host_values& h) {
  static constexpr char tail[] = "/lib/tern/";
  constexpr size_t tail_length = sizeof tail - 1;
  // A text equal to the tail is refused as well, so cutting the tail off cannot leave an empty
  // root. "/x/lib/tern/" has 12 characters against 10, and the comparison starts at index 2.
  if (length <= tail_length)
    return false;
  const char* t = text + length - tail_length;
  for (size_t i = 0; i < tail_length; i++)
    if (tail[i] == '/' ? !is_dir_separator(t[i], h) : t[i] != tail[i])
      return false;
  return true;
}

}  // namespace

path_state::path_state() : std_prefix(configured_prefix) { texts.begin(); }

void add_prefix(path_state& paths, const host_values& h, path_prefix& list, const char* directory,
                const char* component, int priority, int require_machine_suffix, int os_multilib) {
  // link is the pointer to redirect, either the list head or an entry's next, so an empty list and
  // an insertion in front need no special case. Walking past equal priorities keeps entries in the
  // order they were added.
  prefix_list** link = &list.plist;
  while (*link && (*link)->priority <= priority)
    link = &(*link)->next;

  const char* stored = update_path(paths, h, directory, component);
  int length = static_cast<int>(strlen(stored));
  if (length > list.max_len)
    list.max_len = length;

  // A deque leaves its elements in place when it grows at the end, so list heads and next pointers
  // into it stay valid. The fields follow the struct's order, with require_machine_suffix ahead of
  // priority, unlike the parameters.
  paths.entries.push_back({stored, *link, require_machine_suffix, priority, os_multilib});
  *link = &paths.entries.back();
  if (&list == &paths.exec_prefixes)
    paths.found_programs.clear();
}

void add_sysrooted_prefix(path_state& paths, const host_values& h, diagnostics_state& diag,
                          const char* system_root, path_prefix& list, const char* directory,
                          const char* component, int priority, int require_machine_suffix,
                          int os_multilib) {
  if (!is_absolute_path(directory, h))
    fatal(diag, "system path '%s' is not absolute", directory);
  std::string rooted = directory;
  if (system_root) {
    // The suffix goes between root and directory: "R", "/avr5" and "/usr/lib/" give
    // "R/avr5/usr/lib/". Without a root the suffix plays no part and the caller's component is
    // kept.
    if (const char* suffix = paths.target_sysroot_suffix)
      rooted = suffix + rooted;
    rooted = system_root + rooted;
    component = "TERN";
  }
  add_prefix(paths, h, list, rooted.c_str(), component, priority, require_machine_suffix,
             os_multilib);
}

void split_path_list(path_state& paths, const host_values& h, const char* value,
                     std::initializer_list<path_prefix*> lists, int os_multilib) {
  // The end is tested at the bottom because the text after the last separator is an element too,
  // even when empty: with ":" as separator, "x:" yields "x/" and "./".
  for (const char* element = value;;) {
    const char* end = strchr(element, h.path_list_separator);
    if (!end)
      end = element + strlen(element);
    std::string directory = end == element ? "./" : std::string(element, end);
    if (!is_dir_separator(directory.back(), h))
      directory += '/';
    for (path_prefix* list : lists)
      add_prefix(paths, h, *list, directory.c_str(), nullptr, PREFIX_PRIORITY_LAST, 0, os_multilib);
    if (*end == '\0')
      return;
    element = end + 1;
  }
}

const char* find_a_file(path_state& paths, const host_values& h, const path_prefix& list,
                        const char* name, int mode, const multilib_dirs* multilib) {
  const char* file_suffix = (mode & ACCESS_EXECUTE) ? h.executable_suffix : "";

  std::string multilib_name = name;
  std::string multilib_os_name = name;
  // No OS directory means no variant at all, even if multilib_dir is set. An OS directory of "."
  // leaves the plain name for os_multilib entries.
  if (multilib && multilib->multilib_os_dir) {
    if (multilib->multilib_dir)
      multilib_name = std::string(multilib->multilib_dir) + "/" + name;
    if (strcmp(multilib->multilib_os_dir, ".") != 0)
      multilib_os_name = std::string(multilib->multilib_os_dir) + "/" + name;
  }

  // An absolute name bypasses the list, the executable suffix and access_check, so a directory
  // with search permission passes even for a program.
  if (is_absolute_path(name, h))
    return access(name, mode) == 0 ? save(paths, name) : nullptr;

  for (const prefix_list* pl = list.plist; pl; pl = pl->next) {
    const char* found = nullptr;
    if (paths.machine_suffix)
      found = try_candidates(paths, pl->prefix, paths.machine_suffix, multilib_name.c_str(),
                             file_suffix, mode);
    if (!found && paths.just_machine_suffix && pl->require_machine_suffix == 2)
      found = try_candidates(paths, pl->prefix, paths.just_machine_suffix, multilib_name.c_str(),
                             file_suffix, mode);
    if (!found && pl->require_machine_suffix == 0) {
      // The OS variant serves the bare prefix alone; under the machine directories multilib_name
      // is used even for os_multilib entries.
      const std::string& this_name = pl->os_multilib ? multilib_os_name : multilib_name;
      found = try_candidates(paths, pl->prefix, "", this_name.c_str(), file_suffix, mode);
    }
    if (found)
      return found;
  }
  return nullptr;
}

const char* find_program(path_state& paths, const host_values& h, const char* name) {
  // A failed search is remembered too: try_emplace finds the stored null present, so the disk is
  // not searched again until add_prefix clears the map.
  auto [entry, inserted] = paths.found_programs.try_emplace(name, nullptr);
  if (inserted)
    entry->second = find_a_file(paths, h, paths.exec_prefixes, name, ACCESS_EXECUTE, nullptr);
  return entry->second;
}

const char* find_file(path_state& paths, const host_values& h, const multilib_dirs& multilib,
                      const char* name) {
  if (multilib.multilib_os_dir)
    if (const char* found =
            find_a_file(paths, h, paths.startfile_prefixes, name, ACCESS_READ, &multilib))
      return found;
  // The second search drops the variant directories. When it fails too, the result is the name
  // pointer itself and not a copy, so it lasts only as long as the caller's text.
  const char* found = find_a_file(paths, h, paths.startfile_prefixes, name, ACCESS_READ, nullptr);
  return found ? found : name;
}

const char* build_search_list(path_state& paths, const host_values& h, const path_prefix& list,
                              const char* leading, int check_dir) {
  std::string text = std::string(leading) + "=";
  bool first = true;
  auto write = [&](const char* prefix, const char* suffix) {
    if (!first)
      text += h.path_list_separator;
    text += prefix;
    text += suffix;
    first = false;
  };
  for (const prefix_list* pl = list.plist; pl; pl = pl->next) {
    if (paths.machine_suffix && (!check_dir || is_directory(pl->prefix, paths.machine_suffix, 0)))
      write(pl->prefix, paths.machine_suffix);
    if (paths.just_machine_suffix && pl->require_machine_suffix == 2 &&
        (!check_dir || is_directory(pl->prefix, paths.just_machine_suffix, 0)))
      write(pl->prefix, paths.just_machine_suffix);
    if (pl->require_machine_suffix == 0)
      write(pl->prefix, "");
  }
  return save(paths, text);
}

void putenv_from_prefixes(path_state& paths, const host_values& h, const path_prefix& list,
                          const char* variable) {
  const char* assignment = build_search_list(paths, h, list, variable, 1);
  // Skips the variable name and the "=", which leaves the value; setenv copies it.
  setenv(variable, assignment + strlen(variable) + 1, 1);
}

int access_check(const char* path, int mode) {
  if (mode == ACCESS_EXECUTE) {
    // On a directory the execute bit means permission to search it, so access alone would accept
    // one as a program.
    struct stat st;
    if (stat(path, &st) != 0 || S_ISDIR(st.st_mode))
      return -1;
  }
  return access(path, mode) == 0 ? 0 : -1;
}

bool is_directory(const char* part1, const char* part2, int linker) {
  if (!linker)
    return true;
  std::string path = std::string(part1) + part2;
  // An empty text names the current directory, not the root.
  if (path.empty())
    path = "./";
  else if (!is_dir_separator(path.back()))
    path += '/';
  // The closing "." makes stat fail on a plain file and lets "/usr/lib" and "/usr/lib/" meet the
  // same comparison below.
  path += '.';
  if (path == "/lib/." || path == "/usr/lib/.")
    return false;
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void add_initial_prefixes(path_state& paths, const host_values& h, const char* cross_compile,
                          const char* argv0) {
  paths.tern_libexec_prefix = standard_libexec_prefix;
  // A value set before the call wins over argv0. Otherwise both prefixes are worked out from the
  // program's place, and a null result means there is nothing to relocate.
  if (!paths.tern_exec_prefix) {
    paths.tern_exec_prefix = keep(
        paths, make_relative_prefix(argv0, configured_bindir_prefix, configured_exec_prefix, h));
    paths.tern_libexec_prefix = keep(
        paths, make_relative_prefix(argv0, configured_bindir_prefix, standard_libexec_prefix, h));
  } else {
    // The value names the library directory itself: every one of its
    // components stands for one of configured_exec_prefix.
    paths.tern_libexec_prefix =
        keep(paths, make_relative_dir_prefix(paths.tern_exec_prefix, configured_exec_prefix,
                                             standard_libexec_prefix, h));
  }

  if (paths.tern_exec_prefix) {
    // The exported value is the installation root, so "/x/lib/tern/" (12 characters) is cut to
    // length 2, "/x". The root has to be set before the add_prefix calls below, whose "TERN" key
    // may resolve to it.
    size_t length = strlen(paths.tern_exec_prefix);
    if (ends_with_lib_tern(paths.tern_exec_prefix, length, h))
      length -= strlen("/lib/tern/");
    set_std_prefix(paths, paths.tern_exec_prefix, static_cast<int>(length));
    // A TERN_EXEC_PREFIX that already is the configured library directory
    // relocates nothing: the standard program directories serve.
    if (paths.tern_libexec_prefix)
      add_prefix(paths, h, paths.exec_prefixes, paths.tern_libexec_prefix, "TERN",
                 PREFIX_PRIORITY_LAST, 0, 0);
    add_prefix(paths, h, paths.startfile_prefixes, paths.tern_exec_prefix, "TERN",
               PREFIX_PRIORITY_LAST, 0, 0);
  }

  if (const char* compiler_path = getenv("COMPILER_PATH"))
    split_path_list(paths, h, compiler_path, {&paths.exec_prefixes, &paths.include_prefixes}, 0);

  if (cross_compile && cross_compile[0] == '0') {
    if (const char* library_path = getenv("LIBRARY_PATH"))
      split_path_list(paths, h, library_path, {&paths.startfile_prefixes}, 1);
    if (const char* lpath = getenv("LPATH"))
      split_path_list(paths, h, lpath, {&paths.startfile_prefixes}, 1);
  }
}

void add_standard_prefixes(path_state& paths, const host_values& h) {
  struct standard_entry {
    path_prefix* list;
    const char* directory;
    const char* component;
    int require_machine_suffix;
  };
  // All get the same priority, so this order is the search order. standard_libexec_prefix appears
  // twice because the entries differ in key and in whether the just-machine directory is tried.
  const standard_entry standard_entries[] = {
      {&paths.exec_prefixes, standard_libexec_prefix, "TERN", 1},
      {&paths.exec_prefixes, standard_libexec_prefix, "HOSTKIT", 2},
      {&paths.exec_prefixes, configured_exec_prefix, "HOSTKIT", 2},
      {&paths.exec_prefixes, fallback_libexec_prefix, "HOSTKIT", 2},
      {&paths.exec_prefixes, fallback_lib_prefix, "HOSTKIT", 2},
      {&paths.startfile_prefixes, configured_exec_prefix, "HOSTKIT", 1},
      {&paths.startfile_prefixes, fallback_lib_prefix, "HOSTKIT", 1},
  };
  for (const standard_entry& e : standard_entries)
    add_prefix(paths, h, *e.list, e.directory, e.component, PREFIX_PRIORITY_LAST,
               e.require_machine_suffix, 0);

  const char* machine_version = concat(paths.texts, {spec_machine, "/", version_number, "/"});
  paths.tooldir_prefix = concat(paths.texts, {tool_dir_base, spec_machine, "/"});
  if (!is_absolute_path(paths.tooldir_prefix, h)) {
    // A relative tool directory starts from the machine and version directory: "/i/lib/tern/" +
    // "avr/4.1.2/" + "../../../../avr/" leads to "/i/avr/". These entries take no key, because
    // tern_exec_prefix is already the real place.
    if (paths.tern_exec_prefix) {
      std::string tool =
          std::string(paths.tern_exec_prefix) + machine_version + paths.tooldir_prefix;
      add_prefix(paths, h, paths.exec_prefixes, (tool + "bin/").c_str(), nullptr,
                 PREFIX_PRIORITY_LAST, 0, 0);
      add_prefix(paths, h, paths.startfile_prefixes, (tool + "lib/").c_str(), nullptr,
                 PREFIX_PRIORITY_LAST, 0, 1);
    }
    // Put under the configured prefix here and relocated by the "HOSTKIT" key below; after a move
    // these entries can equal the pair above.
    paths.tooldir_prefix =
        concat(paths.texts, {configured_exec_prefix, machine_version, paths.tooldir_prefix});
  }
  std::string tool = paths.tooldir_prefix;
  add_prefix(paths, h, paths.exec_prefixes, (tool + "bin/").c_str(), "HOSTKIT",
             PREFIX_PRIORITY_LAST, 0, 0);
  add_prefix(paths, h, paths.startfile_prefixes, (tool + "lib/").c_str(), "HOSTKIT",
             PREFIX_PRIORITY_LAST, 0, 1);
}

}  // namespace tern
